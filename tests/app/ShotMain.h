#pragma once

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <functional>

// The main of a program that saves pictures for the README into the folder
// named by its one argument: 0 when `shoot` saved them, 1 when it failed, 2 on
// a wrong command line.
inline int runShots(int argc, char** argv, const std::function<bool(const QDir& out)>& shoot)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc != 2)
        return 2;
    return shoot(QDir(QString::fromLocal8Bit(argv[1]))) ? 0 : 1;
}
