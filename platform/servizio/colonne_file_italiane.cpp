/*
 * Rewrites the text of two file list cells just before they are drawn; the model's own data stays
 * untouched.
 */
#include "platform/servizio/colonne_file_italiane.h"

#include "platform/servizio/formati_italiani.h"

#include <QDateTime>
#include <QFileSystemModel>

namespace {

// The columns of QFileSystemModel.
constexpr int colonnaDimensione = 1;
constexpr int colonnaData = 3;

} // namespace

void ColonneFileItaliane::initStyleOption(QStyleOptionViewItem* opzione,
                                          const QModelIndex& indice) const {
    // The base class goes first: it fills the option from the model, text included, and would
    // overwrite the Italian text if called later.
    QStyledItemDelegate::initStyleOption(opzione, indice);
    // With a model of another class the cast gives null and the standard text stays.
    const auto* file = qobject_cast<const QFileSystemModel*>(indice.model());
    if (!file)
        return;
    if (indice.column() == colonnaDimensione) {
        opzione->text =
            file->isDir(indice) ? QString() : FormatiItaliani::dimensioneFile(file->size(indice));
    } else if (indice.column() == colonnaData) {
        const QDateTime modificato = file->lastModified(indice);
        opzione->text =
            QStringLiteral("%1 %2").arg(FormatiItaliani::dataBreve(modificato.date()),
                                        modificato.time().toString(QStringLiteral("H.mm")));
    }
}
