/*
 * Passes local files dropped on a widget to one handler shared by the whole process.
 * AcceptFileDrops puts an event filter on the widget, which takes a drag only while a handler is
 * set and the drag holds a local file. After a drop the handler is called from the event loop, not
 * from within the event. It is looked up at each event, so it can be set, replaced or emptied
 * before or after widgets are prepared.
 */
#include "host/qt/FileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace qthost {

namespace {

FileDropHandler& Handler() {
    // Built on first use, so the order of static initialisation does not matter.
    static FileDropHandler handler;
    return handler;
}

// The local files among the drag's URLs, in the file system's own bytes.
std::vector<std::string> LocalFiles(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (mime == nullptr || !mime->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            const QByteArray path = QFile::encodeName(url.toLocalFile());
            if (!path.isEmpty()) {
                paths.emplace_back(path.constData(), static_cast<std::size_t>(path.size()));
            }
        }
    }
    return paths;
}

class FileDropFilter : public QObject {
public:
    explicit FileDropFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (Handler() && !LocalFiles(drag->mimeData()).empty()) {
                // After a move the source may remove its files, so the action is set to copy
                // before accepting.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            // Refused drags end here too; the widget's own handlers do not see them.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            std::vector<std::string> paths = LocalFiles(drop->mimeData());
            if (!Handler() || paths.empty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // After the drop: opening may ask questions, and the file
            // manager should not wait for them.
            QTimer::singleShot(0, this, [files = std::move(paths)] {
                // Looked up again, as it may have been emptied since the drop, and copied, so that
                // it can replace itself while running. With the filter as the timer's context,
                // nothing is called once the widget and its filter are gone.
                if (const FileDropHandler handler = Handler(); handler) {
                    handler(files);
                }
            });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

void SetFileDropHandler(FileDropHandler handler) {
    Handler() = std::move(handler);
}

void AcceptFileDrops(QWidget& widget) {
    widget.setAcceptDrops(true);
    // The widget is the filter's parent and deletes it.
    widget.installEventFilter(new FileDropFilter(&widget));
}

} // namespace qthost
