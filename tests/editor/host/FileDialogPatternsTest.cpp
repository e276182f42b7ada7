// The program's file patterns in the desktop's file dialog: "*.*" is every
// file, and extensions match without regard to case.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QSet>
#include <QTimer>
#include <memory>

#include "DriveModal.h"
#include "EditorTestSupport.h"
#include "TestApplication.h"
#include "host/qt/FileDialogPatterns.h"
#include "host/qt/QtHost.h"

namespace {

TEST(FileDialogPatternsTest, NameFilters) {
    struct Case {
        const char* pattern;
        QStringList filters;
    };
    const Case cases[] = {
        {"*.*", {"*"}},
        {"*.TXT", {"*.TXT", "*"}},
        {"*", {"*"}},
        {"*.HLP", {"*.HLP", "*"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameFiltersOf(QString::fromLatin1(c.pattern)), c.filters) << c.pattern;
    }
    EXPECT_FALSE(WithoutCase(QDir::Files | QDir::CaseSensitive).testFlag(QDir::CaseSensitive));
    EXPECT_TRUE(WithoutCase(QDir::Files | QDir::CaseSensitive).testFlag(QDir::Files));
}

// The names the open dialog lists for pattern, in folder.
QSet<QString> Listed(qthost::QtHost& host, const TempFolder& folder, const std::string& pattern) {
    QSet<QString> names;
    auto* poll = new QTimer();
    poll->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, &names] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
        const int rows = model != nullptr ? model->rowCount(view->rootIndex()) : 0;
        // The folder is read in the background: wait for it a little.
        if (rows == 0 && clock->elapsed() < 2000) {
            return;
        }
        for (int r = 0; r < rows; ++r) {
            names.insert(model->index(r, 0, view->rootIndex()).data().toString());
        }
        poll->stop();
        poll->deleteLater();
        dialog->reject();
    });
    poll->start();
    std::string path = folder.Path(pattern);
    EXPECT_EQ(host.modalService().FileDialog(0, SD_FILEOPEN, path), IDCANCEL);
    return names;
}

TEST(FileDialogPatternsTest, TheDialogListsWhatThePatternMeans) {
    TestApplication();
    qthost::QtHost host(1);
    TempFolder folder;
    for (const char* name : {"a.TXT", "b.txt", "c", "d.doc"}) {
        WriteBytes(folder.Path(name), "x");
    }
    EXPECT_EQ(Listed(host, folder, "*.*"), (QSet<QString>{"a.TXT", "b.txt", "c", "d.doc"}));
    EXPECT_EQ(Listed(host, folder, "*.TXT"), (QSet<QString>{"a.TXT", "b.txt"}));
    EXPECT_EQ(Listed(host, folder, "*.txt"), (QSet<QString>{"a.TXT", "b.txt"}));
}

// Works the next file dialog: notes the file name it proposes and its name
// filters, then accepts the proposal when it is the expected name (anything
// else is rejected, since accepting a folder would only open it).
void AcceptNextFileDialog(const QString& expected, QString& proposedName, QStringList& filters) {
    DriveNextModal<QFileDialog>(
        [&proposedName, &filters](QFileDialog& dialog) {
            const QStringList selected = dialog.selectedFiles();
            proposedName = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
            filters = dialog.nameFilters();
        },
        [expected, &proposedName](QFileDialog& dialog) {
            if (proposedName == expected) {
                static_cast<QDialog&>(dialog).accept(); // the dialog's own checks run
            } else {
                dialog.reject();
            }
        });
}

TEST(FileDialogPatternsTest, ASaveProposalIsANameEvenWithPatternCharacters) {
    TestApplication();
    qthost::QtHost host(1);
    TempFolder folder;
    for (const char* name : {"what?.txt", "a*b", "plain.txt"}) {
        SCOPED_TRACE(name);
        std::string path = folder.Path(name);
        QString proposed;
        QStringList filters;
        AcceptNextFileDialog(QString::fromUtf8(name), proposed, filters);
        EXPECT_EQ(host.modalService().FileDialog(0, SD_FILESAVE, path), IDOK);
        EXPECT_EQ(proposed.toStdString(), name);
        EXPECT_FALSE(filters.contains(QString::fromUtf8(name))) << "no filter made of the name";
        EXPECT_EQ(path, folder.Path(name));
    }
}

} // namespace
