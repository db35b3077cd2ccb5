/*
 * Lets a caller's function draw a PDF into memory, then hands the finished bytes to the atomic
 * writer, so a failed drawing never touches the target path.
 */
#include "core/PdfFile.h"

#include "core/AtomicWrite.h"

#include <QBuffer>
#include <QPdfWriter>

Status writePdfFile(const QString& path, const QString& title, qreal marginMm,
                    const std::function<Status(QPdfWriter&)>& draw) {
    QByteArray bytes;
    {
        // The inner block destroys the writer before the buffer and both before the bytes are
        // used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Quillbox"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
        pdf.setResolution(300);
        if (Status s = draw(pdf); !s) return Status::failure(QStringLiteral("%1: %2").arg(path, s.message()));
    }
    if (bytes.isEmpty())
        return Status::failure(QStringLiteral("%1: the PDF file could not be made").arg(path));
    return writeFileAtomically(path, bytes);
}
