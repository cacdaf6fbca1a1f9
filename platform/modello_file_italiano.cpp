/*
 * Rewrites the display text of the size and date columns of a QFileSystemModel; other roles,
 * columns and source models fall through to the identity proxy.
 */
#include "platform/modello_file_italiano.h"

#include "platform/formati_italiani.h"

#include <QDateTime>
#include <QFileSystemModel>

namespace {

// The columns of QFileSystemModel.
constexpr int colonnaDimensione = 1;
constexpr int colonnaData = 3;

} // namespace

QVariant ModelloFileItaliano::data(const QModelIndex& indice, int ruolo) const {
    const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!file || ruolo != Qt::DisplayRole ||
        (indice.column() != colonnaDimensione && indice.column() != colonnaData))
        return QIdentityProxyModel::data(indice, ruolo);
    // The file model answers only for its own indexes, so the proxy's index is mapped first.
    const QModelIndex origine = mapToSource(indice);
    if (indice.column() == colonnaDimensione)
        return file->isDir(origine) ? QString()
                                    : FormatiItaliani::dimensioneFile(file->size(origine));
    const QDateTime modificato = file->lastModified(origine);
    // The hour has no leading zero: five past nine shows as 9.05.
    return QStringLiteral("%1 %2").arg(FormatiItaliani::dataBreve(modificato.date()),
                                       modificato.time().toString(QStringLiteral("H.mm")));
}
