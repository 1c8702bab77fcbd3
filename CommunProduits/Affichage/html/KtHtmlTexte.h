#pragma once
// Text runs: the split of a run's text into pieces (a word and the separators after it), and
// the layout routine of hiText nodes (word placement with wrapping, cut words with ellipsis,
// justification, sub and sup offsets, shadows, word backgrounds, rotated text), whose bodies,
// THtmlDocument methods, are in this unit's source.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <string_view>

namespace KtHtmlTexte {

// The characters after which a line may break: NUL, CR, blank, "!", ")", ",", "-", ".", ":",
// "?", "]", "}", and the inverted exclamation mark, the right guillemet and the inverted
// question mark. The no-break space, "(", "[", "{" and the left guillemet are not.
bool EstSeparateur(Char AChar);

// One piece of a run: the word (possibly empty) from Debut, Mot characters long, then its
// separators up to Fin (excluded); FinLigne when a CR ended the piece (the CR is not part of
// it and asks for a line break after it).
struct TMorceauTexte {
    size_t Debut = 0;
    size_t Mot = 0;
    size_t Fin = 0;
    bool FinLigne = false;
};

// The piece that starts at APos, APos moved past it (and past its CR); false at the end.
bool MorceauSuivant(std::u16string_view ATexte, size_t& APos, TMorceauTexte& AMorceau);

} // namespace KtHtmlTexte
