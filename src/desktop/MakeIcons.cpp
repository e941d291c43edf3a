// Makes the desktop's icons from the program's own picture: PNG files at the
// sizes asked for, each pixel a square block, and an SVG of the same squares.
//   lumbrook_icons PICTURE OUTPUT-FOLDER SIZE...
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {
// Draws the picture one SVG unit to a pixel: the viewBox has the picture's own size and the
// renderer scales it to 128.
bool writeSvg(const QImage &picture, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 "
        << picture.width() << ' ' << picture.height() << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture.height(); ++y) {
        // One rectangle for each run of a colour along a row.
        for (int x = 0; x < picture.width();) {
            // A row of red, red, blue gives a rectangle at x 0 of width 2, then one at x 2 of
            // width 1.
            const QRgb pixel = picture.pixel(x, y);
            int end = x + 1;
            while (end < picture.width() && picture.pixel(end, y) == pixel)
                ++end;
            // Fully transparent runs write nothing. The rest come out opaque, since name() gives
            // the colour without its alpha.
            if (qAlpha(pixel) > 0)
                out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(pixel).name() << "\"/>\n";
            x = end;
        }
    }
    out << "</svg>\n";
    // Text still in the stream's buffer must reach the file first, or a failed write would not
    // show in error().
    out.flush();
    return file.error() == QFile::NoError;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: lumbrook_icons PICTURE OUTPUT-FOLDER SIZE...\n");
        return 2;
    }
    // ARGB32 keeps the alpha that writeSvg tests. A picture that failed to load stays null through
    // the conversion, so one check covers both.
    const QImage picture = QImage(args[1], "XPM").convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QDir folder(args[2]);
    QDir().mkpath(folder.path());
    for (const QString &size : args.mid(3)) {
        const int pixels = size.toInt();
        // Without smoothing the pixels stay hard squares. The proportions are kept: a 32 by 16
        // picture at size 64 becomes 64 by 32.
        const QImage scaled = picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::FastTransformation);
        // An argument that is not a number converts to 0 and stops here, before a file is written
        // for it.
        if (pixels <= 0 || !scaled.save(folder.filePath(QStringLiteral("lumbrook-search-%1.png").arg(size)), "PNG")) {
            std::fprintf(stderr, "cannot write the %s icon\n", qPrintable(size));
            return 1;
        }
    }
    if (!writeSvg(picture, folder.filePath(QStringLiteral("lumbrook-search.svg")))) {
        std::fprintf(stderr, "cannot write the SVG icon\n");
        return 1;
    }
    return 0;
}
