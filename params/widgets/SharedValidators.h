#pragma once

class QString;
class QValidator;

// The validator that takes only typed text matching the pattern, one for every edit that
// takes the same pattern. Each validator compiles its expression (again to machine code
// at its first match); the window sets up some forty such edits, mostly with a handful
// of patterns, and their compiles were a noticeable part of its start.
QValidator* sharedPatternValidator(const QString& pattern);
