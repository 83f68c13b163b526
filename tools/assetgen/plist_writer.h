// Minimal writer of Apple XML property lists, enough for atlases and the
// animation catalogue. Keys are written in the order given.
#pragma once

#include <sstream>
#include <string>

namespace assetgen {

class PlistWriter {
public:
    PlistWriter();
    void beginDict(const std::string& key = "");  // key empty: a value inside an array or the root
    void endDict();
    void beginArray(const std::string& key);
    void endArray();
    void integer(const std::string& key, long long v);
    void real(const std::string& key, double v);
    void string(const std::string& key, const std::string& v);
    void boolean(const std::string& key, bool v);
    void integerItem(long long v);  // an array element
    void realItem(double v);
    std::string finish();  // closes the document and returns the text

private:
    void keyLine(const std::string& key);
    void indent();
    std::ostringstream out_;
    int depth_ = 1;
};

std::string xmlEscape(const std::string& s);
// Shortest decimal text that reads back as the same double, without locale.
std::string formatReal(double v);

}  // namespace assetgen
