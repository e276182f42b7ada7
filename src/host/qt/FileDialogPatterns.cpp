/*
 * Sets up a file dialog for a program's pattern: the name filters first, then the dialog's own
 * directory filter with case sensitivity taken out.
 */
#include "host/qt/FileDialogPatterns.h"

#include <QFileDialog>

QStringList NameFiltersOf(const QString& pattern) {
    const QString every = QStringLiteral("*");
    QStringList filters;
    filters << (pattern == QStringLiteral("*.*") ? every : pattern);
    if (!filters.contains(every)) {
        filters << every;
    }
    return filters;
}

QDir::Filters WithoutCase(QDir::Filters filters) {
    // Clears this one flag and keeps the others the dialog already had.
    return filters & ~QDir::Filters(QDir::CaseSensitive);
}

void ApplyProgramPattern(QFileDialog& dialog, const QString& pattern) {
    dialog.setNameFilters(NameFiltersOf(pattern));
    dialog.setOption(QFileDialog::HideNameFilterDetails, false);
    dialog.setFilter(WithoutCase(dialog.filter()));
}
