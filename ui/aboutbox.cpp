/*
 * Builds the About box's HTML from the program version, the library in use, the Shortcuts table
 * and the Notices table, and shows it in a read-only text browser with a Close button. AboutText
 * produces the whole page and AboutBox only hands it to the browser, so the text can be checked
 * without opening a window.
 */
#include "ui/aboutbox.h"

#include "platform/version.h"
#include "ui/tooltiptexts.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace lw {

namespace {

// Escapes the entry, so that a "<" or "&" in a shortcut or notice shows as text instead of being
// read as markup.
QString Cell(const char *utf8)
{
    return QStringLiteral("<td>%1</td>").arg(QString::fromUtf8(utf8).toHtmlEscaped());
}

} // namespace

QString AboutText(const LibraryLocation &library)
{
    QString html = QStringLiteral("<h2>Leafwork %1</h2><p>为 Game Boy Advance 掌机制作图画书。</p>")
                       .arg(ProgramVersion().toHtmlEscaped());
    html += QStringLiteral("<p>%1</p>").arg(LibraryInUseText(library).toHtmlEscaped());

    html += QStringLiteral("<h3>快捷键</h3><table>");
    for (const ShortcutEntry &shortcut : Shortcuts)
        html += QStringLiteral("<tr>") + Cell(shortcut.keys) + Cell(shortcut.command)
                + QStringLiteral("</tr>");
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h3>程序和卡带映像里用到的字体、音色库和程序库</h3>"
                           "<table cellspacing=\"4\"><tr><th>名称</th><th>用途</th><th>许可证</th>"
                           "<th>Debian 软件包</th></tr>");
    for (const Notice &notice : Notices)
        html += QStringLiteral("<tr>") + Cell(notice.component) + Cell(notice.use)
                + Cell(notice.licence) + Cell(notice.debianPackage) + QStringLiteral("</tr>");
    // The angle brackets are escaped by hand, because this literal is not passed through
    // toHtmlEscaped.
    html += QStringLiteral("</table><p>许可证全文在 /usr/share/doc/&lt;软件包&gt;/copyright。</p>");
    return html;
}

AboutBox::AboutBox(const LibraryLocation &library, QWidget *parent)
    : QDialog(parent)
    , mText(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("关于 Leafwork"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("org.leafwork.Leafwork")));
    mText->setHtml(AboutText(library));
    // Clicking a link leaves the page as it is instead of loading the link's target into the
    // browser.
    mText->setOpenLinks(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, so it ends the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mText);
    layout->addWidget(buttons);
    resize(640, 480);
}

QString AboutBox::text() const
{
    return mText->toPlainText();
}

} // namespace lw
