// Loading the game's eleven 2048 x 2048 atlases (PNG decode, premultiply, frame lists) one after
// another, then in one addSpriteFramesWithFiles call that decodes side by side. Prints both times,
// the speed-up and the ideal bound of the parallel load: the slowest atlas loaded alone (or the
// serial time shared by the threads, where there are fewer than atlases), and how far above it the
// parallel load lands. Serial times are the best of five runs, the parallel one the median of nine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SyntheticAtlas.h"
#include "e2d/core/Files.h"
#include "e2d/core/Ref.h"
#include "e2d/core/SpriteFrameCache.h"
#include "e2d/core/TextureCache.h"
#include "e2d/formats/PngWriter.h"

namespace {

std::string frameList(const std::string& image) {
    std::string frames;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            frames +=
                "<key>" + image + "_" + std::to_string(y * 16 + x) +
                "</key><dict><key>rect</key><array><integer>" + std::to_string(x * 128) +
                "</integer><integer>" + std::to_string(y * 128) +
                "</integer><integer>128</integer><integer>128</integer></array><key>rotated</key><false/>"
                "<key>offset</key><array><real>0</real><real>0</real></array><key>sourceSize</key><array>"
                "<integer>128</integer><integer>128</integer></array></dict>\n";
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>image</key><string>" +
           image +
           "</string><key>size</key><array><integer>2048</integer><integer>2048</integer></array></dict></"
           "dict></plist>";
}

double secondsOf(const std::function<void()>& load) {
    e2d::SpriteFrameCache::getInstance().removeSpriteFrames();
    e2d::TextureCache::getInstance().removeAllTextures();
    e2d::AutoreleasePool::drain();
    const auto start = std::chrono::steady_clock::now();
    load();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void expectFrames(std::size_t atlases) {
    if (e2d::SpriteFrameCache::getInstance().size() != atlases * 256) {
        std::fprintf(stderr, "atlases did not load\n");
        std::exit(1);
    }
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zuvelin-atlas-bench";
    std::filesystem::create_directories(dir / "images");
    std::vector<std::string> lists;
    const std::string names[] = {"sprites-0",     "sprites-1",     "sprites-2",     "uis_sprites-0",
                                 "uis_sprites-1", "uis_sprites-2", "uis_sprites-3", "uis_sprites-4",
                                 "uis_sprites-5", "uis_sprites-6", "uis_sprites-7"};
    unsigned seed = 1;
    for (const std::string& name : names) {
        std::ofstream(dir / "images" / (name + ".png"), std::ios::binary)
            << e2d::encodePng(2048, 2048, bench::syntheticAtlasPixels(2048, seed++));
        std::ofstream(dir / "images" / (name + ".plist")) << frameList(name + ".png");
        lists.push_back("images/" + name + ".plist");
    }
    e2d::Files::getInstance().setAssetRoot(dir.string());

    // Each atlas alone, best of five: their sum is the serial load, the slowest the ideal bound.
    std::vector<double> alone(lists.size(), 1e9);
    for (int run = 0; run < 5; ++run) {
        for (std::size_t i = 0; i < lists.size(); ++i) {
            alone[i] = std::min(alone[i], secondsOf([&] {
                                    e2d::SpriteFrameCache::getInstance().addSpriteFramesWithFile(lists[i]);
                                }));
            expectFrames(1);
        }
    }
    double serial = 0;
    for (double t : alone) serial += t;
    std::vector<double> parallel;
    for (int run = 0; run < 9; ++run) {
        parallel.push_back(
            secondsOf([&] { e2d::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(lists); }));
        expectFrames(lists.size());
    }
    std::sort(parallel.begin(), parallel.end());
    const double median = parallel[parallel.size() / 2];
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const double ideal = std::max(*std::max_element(alone.begin(), alone.end()),
                                  serial / double(std::min<std::size_t>(threads, lists.size())));
    std::printf("eleven 2048x2048 atlases: serial %.1f ms, parallel %.1f ms, speed-up %.2fx\n", serial * 1e3,
                median * 1e3, serial / median);
    std::printf(
        "ideal bound %.1f ms (the slowest atlas alone, %u hardware threads): parallel is %.2fx of it\n",
        ideal * 1e3, threads, median / ideal);
    std::filesystem::remove_all(dir);
    return 0;
}
