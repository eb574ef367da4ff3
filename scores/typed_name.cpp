#include "scores/typed_name.h"

#include <vector>

void CutTypedName(const std::uint8_t* typed, std::size_t length, char (&name)[ScoreNameSize]) {
    std::vector<Cp932Character> characters;
    // A NUL typed into the box ends the text, as it would end the edit's text.
    for (std::size_t i = 0; i < length && typed[i] != 0 && characters.size() <= TypedNameLimit;) {
        Cp932Character character;
        const std::size_t size = IsCp932LeadByte(typed[i]) ? 2 : 1;
        if (i + size <= length) {
            character.count = static_cast<std::uint8_t>(size);
            for (std::size_t k = 0; k < size; ++k) character.bytes[k] = static_cast<char>(typed[i + k]);
        }
        characters.push_back(character);  // no bytes: a cut character ends the name
        i += size;
    }
    ComposeTypedName(characters.data(), characters.size(), name);
}
