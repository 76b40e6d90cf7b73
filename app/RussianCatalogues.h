#pragma once

#include <QTranslator>

// The program's Russian: its own catalogue, carried inside the program, and Qt's for
// the texts Qt draws itself (standard buttons, file and print dialogs). Debian ships
// Qt's apart from Qt (qttranslations5-l10n, qt6-translations-l10n); without it the
// program still speaks Russian, those few texts in English.
class RussianCatalogues
{
public:
    RussianCatalogues() = default;
    RussianCatalogues(const RussianCatalogues&) = delete;
    RussianCatalogues& operator=(const RussianCatalogues&) = delete;

    // Puts both in use (loading them the first time), or takes them out; Qt's goes
    // first, so that the program's own texts win wherever the two meet.
    void install();
    void remove();

private:
    void load();

    QTranslator own;
    QTranslator qt;
    bool loaded = false;
};
