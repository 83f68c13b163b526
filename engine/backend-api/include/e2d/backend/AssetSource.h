#pragma once
// Where asset bytes come from when they are not plain files under the asset root: Android reads them
// out of the app's package. The source only answers for paths that Files has already checked against
// the asset-root rule, so it never sees an absolute name or a "..".

#include <cstddef>
#include <string>

namespace e2d {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    /// True when `path` (the root joined with a search path and the name) is a file of the source.
    /// Called from loader threads too (atlas lists are read side by side), as `read` is.
    virtual bool isFile(const std::string& path) const = 0;
    /// Reads the whole file; false with errno set (ENOENT, EFBIG, EIO) when it cannot. Called from
    /// loader threads too, so it must be safe to call concurrently.
    virtual bool read(const std::string& path, std::string& out, std::size_t maxBytes) const = 0;
};

/// Installs `source` for every asset read from now on (not owned); null goes back to the filesystem.
void setAssetSource(const AssetSource* source);
const AssetSource* getAssetSource();

}  // namespace e2d
