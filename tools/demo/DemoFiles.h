#pragma once

#include <map>
#include <string>
#include <vector>

namespace Wm3 {
class Object;
}

// The files of the demo installation, by relative path ('/' separated), in
// path order, each with its plain bytes.
class DemoFiles
{
public:
    using Bytes = std::vector<unsigned char>;

    // Adds a file; false (with a message on stderr) for a path given twice or
    // one the installation's file access refuses.
    bool Add(const std::string& rkPath, Bytes kBytes);
    bool AddText(const std::string& rkPath, const std::string& rkText);
    // An object file: the objects saved as one stream into the file of the
    // object path ("scene/bike" is "scene/bike.wmof"). False when saving
    // fails.
    bool AddObjects(const std::string& rkObjectPath, const std::vector<Wm3::Object*>& rkTopLevel);

    const std::map<std::string, Bytes>& GetFiles() const { return m_kFiles; }

    // Writes every file below rkDirectory (made where missing): scrambled
    // with its relative path as an installed copy stores it (programs and
    // libraries stay plain), or plain. False (with a message on stderr) when
    // a file cannot be written.
    bool Write(const std::string& rkDirectory, bool bScrambled) const;

private:
    std::map<std::string, Bytes> m_kFiles;
};
