// The frame of a program that draws a chart into a picture, as a process of its own that a bench times:
// Qt off screen, the usage said where arguments are missing, and the picture saved as PNG where one more
// argument names a file.
#pragma once

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <functional>

namespace fv::bench {

// A white picture of the size given, to draw on.
inline QImage WhitePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Runs `draw` on the program's first `arguments` arguments (argv + 1) once Qt is up, where the program was
// given them all; the picture it returns is saved where one more argument names a file. Returns the exit
// code: 2 for missing arguments (the usage said), 1 for a picture not saved, else 0.
inline int RunDrawProgram(int argc, char** argv, int arguments, const char* usage,
                          const std::function<QImage(char** args)>& draw) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < arguments + 1) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    const QImage image = draw(argv + 1);
    if (argc > arguments + 1 && !image.save(QString::fromLocal8Bit(argv[arguments + 1]), "PNG")) return 1;
    return 0;
}

}  // namespace fv::bench
