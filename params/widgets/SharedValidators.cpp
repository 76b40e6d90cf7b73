#include "params/widgets/SharedValidators.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QRegularExpressionValidator>

QValidator* sharedPatternValidator(const QString& pattern)
{
    // The application owns them, so they outlive every edit that uses them.
    static QHash<QString, QPointer<QValidator>> validators;
    QPointer<QValidator>& validator = validators[pattern];
    if (validator.isNull()) {
        validator = new QRegularExpressionValidator(QRegularExpression(pattern),
                                                    QCoreApplication::instance());
    }
    return validator;
}
