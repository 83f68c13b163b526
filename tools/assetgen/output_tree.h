// The asset folder being written. Text and binary files are written at once;
// images are queued and encoded to PNG on several threads at the end, each
// file by one thread, so the bytes do not depend on scheduling.
#pragma once

#include "image.h"

#include <memory>
#include <string>
#include <vector>

namespace assetgen {

class OutputTree {
public:
    explicit OutputTree(std::string root) : root_(std::move(root)) {}

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    void writeText(const std::string& relative, const std::string& content) const;
    void writeBytes(const std::string& relative, const std::vector<unsigned char>& bytes) const;
    void queuePng(const std::string& relative, Image image);
    // Encodes every queued image; returns once all are on disk.
    void flushPngs(unsigned threads);

private:
    struct Pending {
        std::string relative;
        std::unique_ptr<Image> image;
    };
    std::string root_;
    std::vector<Pending> pending_;
};

}  // namespace assetgen
