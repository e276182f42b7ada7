#pragma once
// What a program's file pattern means in a desktop file dialog. The
// program's platform took "*.*" for every file (most names there had an
// extension) and matched extensions without regard to case; a desktop
// pattern is literal, so both are said plainly here.
#include <QDir>
#include <QString>
#include <QStringList>

class QFileDialog;

// The dialog's name filters for a program pattern: the pattern ("*" for
// "*.*") first, then every file; no filter twice.
QStringList NameFiltersOf(const QString& pattern);

// Directory filters that match name patterns without regard to case.
QDir::Filters WithoutCase(QDir::Filters filters);

// Shows the files of pattern in the dialog, matched as the program means it.
void ApplyProgramPattern(QFileDialog& dialog, const QString& pattern);
