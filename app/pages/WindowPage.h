#pragma once

#include <QWidget>

// One page of the window's page area: it owns its form and, behind this interface,
// what the window asks of every page.
class WindowPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Puts the form's texts, the page's title among them, into the current language.
    virtual void retranslate() = 0;
};

// A page built from its Designer form.
template <typename Form> class FormPage : public WindowPage
{
public:
    explicit FormPage(QWidget* parent) : WindowPage(parent) { ui.setupUi(this); }

    void retranslate() override { ui.retranslateUi(this); }

    Form ui;
};
