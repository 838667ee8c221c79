// Beside the floor of the start-up benchmark: the same bare Qt program, its one window showing one
// word of text, up to its first paint. What any window with text costs over the empty one (the
// font set-up and a font's loading), so that the start-up figure can be read. Started by
// startup_bench.

#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    FirstPaint first(argc, argv);
    QApplication app(argc, argv);
    first.Watch();
    QLabel window(QStringLiteral("Kelvane"));
    window.resize(477, 332);
    window.show();
    QApplication::exec();
    first.Print();
    return 0;
}
