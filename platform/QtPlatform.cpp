/*
 * Runs the message boxes, question boxes, input boxes and file dialogs modally, and hands pictures
 * and files to the desktop. Free functions build each box or dialog without showing it, converting
 * UTF-8 text to Qt strings on the way; the methods of QtPlatform then run it with exec(), read the
 * answer and delete it. Parent() picks the window each one belongs to. Between calls the object
 * remembers whether the busy pointer is up and the folder of the last file chosen, which open and
 * save requests share.
 */
#include "QtPlatform.h"

#include "ProgramName.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QPushButton>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include <cassert>
#include <memory>

namespace {

// The length goes along because a string_view need not end in a zero byte.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QMessageBox::Icon BoxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    // Reached only by a value outside the enumerators above, which then shows no icon.
    return QMessageBox::NoIcon;
}

// A path or an address as the desktop opens it: a plain path is a local file.
QUrl ToUrl(std::string_view target) {
    const QString text = Utf8(target);
    // Tested before the text is read as a URL, since a path can hold characters that mean
    // something else there: in "/tmp/a#1.csv" the "#1.csv" would become a fragment. A relative
    // path fails this test and is read as a URL.
    if (QDir::isAbsolutePath(text)) return QUrl::fromLocalFile(text);
    return QUrl(text);
}

}  // namespace

QString QtNameFilters(std::string_view filter) {
    const QStringList parts = Utf8(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts two at a time; a last description without a pattern is dropped, so
    // "A|*.dat|B" gives only "A(*.dat)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString pattern = parts[i + 1].trimmed();
        QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        }
        // "デ－タ(*.dat)" already names its pattern; do not show it twice.
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        // Compared with the pattern as it was given, not with the rewritten list: "All(*.*)" with
        // "*.*" is cut to "All" and then becomes "All(*)". A description that ends in any other
        // way keeps its whole text.
        if (description.endsWith(shown)) description.chop(shown.size());
        filters << description + QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString DisplayText(std::string_view text) {
    QString shown = Utf8(text);
    // The pair must go first: replacing single carriage returns first would turn "\r\n" into two
    // line breaks. "a\r\nb\rc" becomes "a\nb\nc".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The progress window belongs to the main window: a run may outlive the
// window that started it.
QtPlatform::QtPlatform() : progress_([this] { return owner_.data(); }) {}

QWidget* QtPlatform::Parent() const {
    // The active window may itself be a dialog, and a box raised from it must belong to it to
    // stand in front. Otherwise owner_ serves, which is null once that window is destroyed, as it
    // is a QPointer.
    if (QWidget* active = QApplication::activeWindow()) return active;
    return owner_;
}

QString BoxCaption(std::string_view title) { return Utf8(title.empty() ? std::string_view(ProgramName) : title); }

QMessageBox* NewMessageBox(std::string_view text, MsgIcon icon, std::string_view title, QWidget* parent) {
    return new QMessageBox(BoxIcon(icon), BoxCaption(title), DisplayText(text), QMessageBox::Ok, parent);
}

QMessageBox* NewQuestionBox(std::string_view text, std::string_view title, QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Question, BoxCaption(title), DisplayText(text),
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box->button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    // Enter and Escape both answer No, so a Yes takes a deliberate choice.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

QInputDialog* NewInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText,
                          QWidget* parent) {
    auto* box = new QInputDialog(parent);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(BoxCaption(title));
    box->setLabelText(DisplayText(prompt));
    box->setTextValue(Utf8(defaultText));
    return box;
}

void QtPlatform::ShowMessage(std::string_view text, MsgIcon icon, std::string_view title) {
    const std::unique_ptr<QMessageBox> box(NewMessageBox(text, icon, title, Parent()));
    box->exec();
}

bool QtPlatform::AskYesNo(std::string_view text, std::string_view title) {
    const std::unique_ptr<QMessageBox> box(NewQuestionBox(text, title, Parent()));
    box->exec();
    // Compares the button itself, so closing the box by Escape, which counts as No, gives false.
    return box->clickedButton() == box->button(QMessageBox::Yes);
}

std::string QtPlatform::InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    const std::unique_ptr<QInputDialog> box(NewInputBox(prompt, title, defaultText, Parent()));
    // A cancelled box and an accepted empty text both give an empty string; the caller can't tell
    // them apart.
    return box->exec() == QDialog::Accepted ? box->textValue().toStdString() : std::string();
}

void QtPlatform::SetBusy(bool busy) {
    // Qt stacks override cursors, so each one set needs one restore. Skipping a repeated state
    // keeps the stack at one entry: two calls with true followed by one with false bring the
    // normal pointer back.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Qt answers false when it finds no program to start (no launcher of the
// desktop, nothing registered for the address).
bool QtPlatform::ShellOpen(std::string_view url) { return QDesktopServices::openUrl(ToUrl(url)); }

void QtPlatform::SetClipboardImage(const RgbImage& image) {
    assert(image.Pixels.size() == static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
    QImage picture(image.Width, image.Height, QImage::Format_ARGB32);
    // Pixels are stored row by row from the top: in a picture 4 wide, x = 1, y = 2 is element 2 *
    // 4 + 1 = 9. The index is widened before the multiplication so that it isn't computed in int.
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            picture.setPixel(x, y, image.Pixels[static_cast<std::size_t>(y) * image.Width + x]);
    QApplication::clipboard()->setImage(picture);
}

bool QtPlatform::OpenInSpreadsheet(std::string_view csvPath) { return QDesktopServices::openUrl(ToUrl(csvPath)); }

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogRequest& request,
                                            const std::string& filter, const QString& folder) {
    auto dialog = std::make_unique<QFileDialog>(parent, Utf8(request.Title), folder);
    // Qt's own dialog, which speaks the program's Japanese; a desktop's
    // native one would follow the system's locale.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // QtNameFilters joins its filters with ";;", so the same separator takes them apart again.
    dialog->setNameFilters(QtNameFilters(filter).split(QStringLiteral(";;")));
    if (request.Kind == FileDialogKind::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Naming a project writes nothing, so an existing file is no cause for a question.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        // Completes a name typed without an extension: "beam" becomes "beam.dat" when the request
        // names no other.
        dialog->setDefaultSuffix(request.DefaultExt.empty() ? QStringLiteral("dat") : Utf8(request.DefaultExt));
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.FileName.empty()) dialog->selectFile(Utf8(request.FileName));
    return dialog;
}

std::optional<std::string> QtPlatform::ShowFileDialog(const FileDialogRequest& request, const std::string& filter) {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(Parent(), request, filter, lastFolder_);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog->selectedFiles().first();
    // Reached only after a file was accepted, so cancelling leaves the next dialog opening where
    // this one did.
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}
