#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

#include <tinyxml.h>

#include <vector>

namespace Wm3 {

// The system configuration: ordered attributes, each with a list of option
// texts and a selected option held as text (so that the options can be
// rebuilt without losing the choice). The settings window edits it, the
// game reads it. It lives in a writable XML file (docs/arbor-data.md):
//
//   <systemconfig>
//     <attribute name="resolution" selected="1024 x 768">
//       <option value="800 x 600"/>
//       <option value="1024 x 768"/>
//     </attribute>
//   </systemconfig>
class SystemConfigBase
{
public:
    // The file name used when none is given, in the working directory.
    static const char* const DEFAULT_FILE_NAME;

    // Starts with the default attributes (ResetConfig); Load reads the file.
    explicit SystemConfigBase(const char* fileName = DEFAULT_FILE_NAME);

    const String& GetFileName() const { return m_kFileName; }

    // Reads the file. False when it is missing or does not parse (such a
    // file is kept aside, LoadWritableXmlDocument); the defaults stay then.
    bool Load();

    // Takes the attributes from a parsed <systemconfig> element: attributes
    // in the element's order (an attribute without a name or with a repeated
    // one is skipped with a warning, an option without a value is skipped),
    // then every default attribute the element lacks, with its default
    // options and selection. A null root gives the defaults.
    void LoadFrom(const TiXmlElement* root);

    // Writes the file, atomically and readable by its owner only.
    bool Save() const;

    // Back to the default attributes, options and selections.
    void ResetConfig();

    // The attribute names in the configuration's own order.
    TArray<String> GetAllAttributes() const;

    // False, with options empty, for an unknown attribute.
    bool GetOptions(const char* attribute, TArray<String>& options) const;

    // Empties the option list and keeps the selected text. False for an
    // unknown attribute.
    bool ClearOptions(const char* attribute);

    // Appends an option text, making the attribute (at the end) when it is
    // unknown.
    bool AddOption(const char* attribute, const char* option);

    // The selection becomes the text of option n. False, with nothing
    // changed, for an unknown attribute or an n outside the options.
    bool SetSelectedOptionNr(const char* attribute, int n);
    // The same with the attribute given by its position in GetAllAttributes.
    bool SetSelectedNrOptionNr(int attributeNr, int n);

    // The selection becomes text, an option or not, making the attribute
    // when it is unknown.
    bool SetSelectedOptionString(const char* attribute, const char* text);

    // The number of the first option equal to the selected text; -1 when no
    // option is, or the attribute is unknown.
    int GetSelectedOptionNr(const char* attribute) const;

    // The selected text read as a decimal integer; -1 when nothing is
    // selected, the text is not an integer or the attribute is unknown.
    int GetSelectedOptionInt(const char* attribute) const;

    // The selected text; empty when nothing is selected or the attribute is
    // unknown.
    String GetSelectedOptionString(const char* attribute) const;

private:
    struct Attribute
    {
        String m_kName;
        std::vector<String> m_kOptions;
        String m_kSelected;
    };

    Attribute* Find(const char* name);
    const Attribute* Find(const char* name) const;
    Attribute& FindOrAdd(const char* name);

    String m_kFileName;
    std::vector<Attribute> m_kAttributes;
};

}  // namespace Wm3
