/*
 * Decides how a page deletion treats links. When TargetsMovedByDelete finds no link whose target
 * would shift, the answer is Delete and nothing is asked. Otherwise it asks a question that counts
 * the shifted links and lists those that point at the deleted page itself. The dialog's answer is
 * then reduced to KeepLinks, Delete or Cancel.
 */
#include "ui/deletepagequestion.h"

#include "model/pagelinks.h"

#include <QStringList>

namespace lw {

Dialogs::Answer AskHowToDeletePage(const Book &book, int page, Dialogs &dialogs)
{
    const QList<ItemRef> moved = TargetsMovedByDelete(book, page);
    if (moved.isEmpty())
        return Dialogs::Answer::Delete;

    // `page` counts from 0 and NextPageID from 1. Deleting position 2 therefore looks for links to
    // page number 3.
    const int number = page + 1;
    QStringList toDeleted;
    for (const ItemRef &ref : moved) {
        if (book.Pages[ref.page].Hoters[ref.item].NextPageID == number)
            toDeleted.append(QStringLiteral("第%1页第%2项").arg(ref.page + 1).arg(ref.item + 1));
    }
    QStringList detail = {
        QStringLiteral("保留链接：指向后面各页的链接改为新的页号，仍指向原来的页。"),
        QStringLiteral("直接删除：链接的页号不变。"),
    };
    if (!toDeleted.isEmpty())
        detail.append(QStringLiteral("指向第%1页本身的链接原样留下，请另行修改：%2")
                          .arg(number)
                          .arg(toDeleted.join(QStringLiteral("、"))));
    const QString prompt = QStringLiteral("删除第%1页后，有%2个链接会指向与原来不同的页。")
                               .arg(number)
                               .arg(moved.size());
    const Dialogs::Answer answer =
        dialogs.MsgBox(prompt, Dialogs::Buttons::KeepLinksDeleteCancel, detail.join(u'\n'));
    switch (answer) {
    case Dialogs::Answer::KeepLinks:
    case Dialogs::Answer::Delete:
        return answer;
    // Any other answer, such as closing the dialog, counts as Cancel.
    default:
        return Dialogs::Answer::Cancel;
    }
}

} // namespace lw
