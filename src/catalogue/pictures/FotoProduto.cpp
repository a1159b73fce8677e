#include "catalogue/pictures/FotoProduto.h"

#include "store/files/KeptFiles.h"

#include <QDir>
#include <QFileInfo>

namespace catalogue {

QString productPicture(const QString& pastadados, int codigo)
{
    if (codigo <= 0 || pastadados.isEmpty())
        return {};
    // Wherever the notes file goes, the picture goes too.
    const QDir pasta(QDir(pastadados).filePath(QFileInfo(store::kept::obsProduto(codigo)).path()));
    for (const char* extensao : {".jpg", ".jpeg", ".png", ".bmp"}) {
        const QString nome = QStringLiteral("fotoprod_%1%2").arg(codigo).arg(QLatin1String(extensao));
        const QFileInfo arquivo(pasta.filePath(nome));
        if (arquivo.isFile())
            return arquivo.filePath();
    }
    return {};
}

}  // namespace catalogue
