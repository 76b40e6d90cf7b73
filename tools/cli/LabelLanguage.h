#pragma once

#include <QTranslator>

// The language of the label texts and of the fleet table: Russian through the
// program's catalogue, as the window shows them, or English, the source texts.
// Only what is composed while it is applied is translated.
class LabelLanguage
{
public:
    explicit LabelLanguage(bool russian);
    ~LabelLanguage();

    void apply();
    void withdraw();

private:
    QTranslator catalogue;
    bool loaded = false;
    bool applied = false;
};
