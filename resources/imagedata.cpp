// SPDX-License-Identifier: GPL-3.0-or-later
// A build tool: writes the pixels of the program's own images (XPM, PNG) as C++ arrays, so
// that the program shows them without parsing or decoding anything as it starts.
//
//   imagedata OUTPUT NAME=IMAGE...
//
// Each image becomes "const EmbeddedImage NAME", its pixels 32-bit ARGB, not premultiplied,
// row after row: QImage::Format_ARGB32 as the image readers give it.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>

namespace {

bool write(QFile& out, const QString& name, const QImage& image) {
    QByteArray text = "static const std::uint32_t " + name.toLatin1() + "Pixels[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((y * image.width() + x) % 8 == 0)
                text += "\n   ";
            text += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + "u,";
        }
    }
    text += "\n};\nstatic const EmbeddedImage " + name.toLatin1() + "{" +
            QByteArray::number(image.width()) + ", " + QByteArray::number(image.height()) + ", " +
            name.toLatin1() + "Pixels};\n\n";
    return out.write(text) == text.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: imagedata OUTPUT NAME=IMAGE...\n");
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "imagedata: cannot write %s\n", argv[1]);
        return 1;
    }
    out.write("// Written by imagedata at the build from the images named below.\n\n");
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(u'=');
        if (equals <= 0) {
            std::fprintf(stderr, "imagedata: not NAME=IMAGE: %s\n", argv[i]);
            return 2;
        }
        const QString path = argument.mid(equals + 1);
        QImageReader reader(path);
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "imagedata: cannot read %s: %s\n", qPrintable(path),
                         qPrintable(reader.errorString()));
            return 1;
        }
        out.write("// " + path.toLocal8Bit() + "\n");
        if (!write(out, argument.left(equals), image)) {
            std::fprintf(stderr, "imagedata: cannot write %s\n", argv[1]);
            return 1;
        }
    }
    return out.flush() ? 0 : 1;
}
