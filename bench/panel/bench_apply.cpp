// Start and Apply of the barwright program on a large configuration: 3,000
// or 10,000 tools, each with its own 16 x 16 picture, on 50 toolbars. Also
// the Tools tab's first showing and ticking a toolbar in the list. BM_Apply
// reports the resident memory after start and after its Apply runs; run one
// size alone (--benchmark_filter=BM_Apply/3000) for figures of a fresh process.
#include "barwright/panel/ProgramHost.h"
#include "barwright/panel/frmCtlPanel.h"
#include "barwright/panel/frmPreview.h"
#include "platform/forms/Testing.h"
#include "platform/toolbar/model/MqZentribar.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kToolbars = 50;

double residentMegabytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The configuration file with that many tools, written once per size.
QString largeFile(int tools)
{
    static std::map<int, QString> made;
    if (auto it = made.find(tools); it != made.end())
        return it->second;
    toolbar::MqZentribar c;
    c.setRedraw(false);
    for (int i = 0; i < tools; ++i) {
        auto t = c.tools()->Add(QStringLiteral("ID_Tool%1").arg(i), int16_t(i % 4));
        t->setName(QStringLiteral("Tool %1").arg(i));
        t->setCategory(QStringLiteral("Category %1").arg(i % 40));
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(qRgb(192, 192, 192));
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 15; ++x)
                img.setPixel(x, y, qRgb((i * 7 + x) & 255, (i * 3 + y) & 255, (i >> 4) & 255));
        t->setPicture(toolbar::PictureState::Normal, forms::StdPicture::fromImage(img));
    }
    const int perBar = tools / kToolbars;
    for (int b = 0; b < kToolbars; ++b) {
        auto bar = c.toolbars()->Add(QStringLiteral("Toolbar%1").arg(b));
        for (int k = 0; k < perBar; ++k)
            bar->tools()->Add(QStringLiteral("ID_Tool%1").arg(b * perBar + k));
    }
    c.setRedraw(true);
    const QString file = folder().filePath(QStringLiteral("large%1.qrv").arg(tools));
    c.SaveConfiguration(file);
    made[tools] = file;
    return file;
}

void stop(std::unique_ptr<ProgramHost>& host)
{
    for (forms::Form* f : forms::Form::loadedForms())
        f->Unload();
    host.reset();
    QCoreApplication::processEvents();
}

std::unique_ptr<ProgramHost> started(int tools)
{
    auto host = std::make_unique<ProgramHost>(largeFile(tools));
    host->start();
    QCoreApplication::processEvents();
    return host;
}

void BM_Start(benchmark::State& state)
{
    const QString file = largeFile(int(state.range(0)));
    std::unique_ptr<ProgramHost> host;
    for (auto _ : state) {
        host = std::make_unique<ProgramHost>(file);
        host->start();
        QCoreApplication::processEvents();
        state.PauseTiming();
        stop(host);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Apply(benchmark::State& state)
{
    auto host = started(int(state.range(0)));
    const double afterStart = residentMegabytes();
    frmCtlPanel& panel = frmCtlPanel::get();
    for (auto _ : state) {
        panel.MakeDirty(true);   // Apply is enabled only with changes
        panel.cmdApply.click();
        QCoreApplication::processEvents();
    }
    const double afterApply = residentMegabytes();
    state.counters["MB_start"] = afterStart;
    state.counters["MB_apply"] = afterApply;
    state.counters["apply_vs_start"] = afterApply / afterStart;
    if (!QFile::exists(host->client().boundFile()))
        state.SkipWithError("the client wrote no file");
    stop(host);
}
BENCHMARK(BM_Apply)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(7);

// The Tools tab the first time it is shown after start.
void BM_ToolsTabFirstShown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto host = started(int(state.range(0)));
        state.ResumeTiming();
        frmCtlPanel::get().tabMain.setTab(1);
        QCoreApplication::processEvents();
        state.PauseTiming();
        stop(host);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToolsTabFirstShown)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Unticking and ticking again one toolbar in the Toolbars tab's list.
void BM_ToolbarTick(benchmark::State& state)
{
    auto host = started(int(state.range(0)));
    frmCtlPanel& panel = frmCtlPanel::get();
    const int32_t entry = 7;
    bool on = panel.liTBars.Selected(entry);
    for (auto _ : state) {
        on = !on;
        panel.liTBars.setSelected(entry, on);
        QCoreApplication::processEvents();
    }
    stop(host);
}
BENCHMARK(BM_ToolbarTick)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::testing::enable();   // no message box may wait for an answer
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
