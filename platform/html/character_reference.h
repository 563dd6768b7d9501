#pragma once

#include <string>
#include <string_view>

struct CharacterReference {
    enum class Form {
        sound,        ///< `text` is what it stands for; without its ";" a name stands for itself.
        unknownName,  ///< "&name;" with a name that no reference has; `text` is as written.
        strayAmpersand,  ///< An "&" that begins no reference, which is a fault; `text` is "&".
    };
    Form form;
    std::string text;
};

/// Takes the reference from the front of a text that begins with "&".
///
/// A number beyond the signed 32-bit range is a range failure, and one beyond the signed 64-bit
/// range an overflow failure.
CharacterReference takeCharacterReference(std::string_view& text);
