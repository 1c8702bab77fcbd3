#pragma once
// The class library's edit masks, our own engine: the mask syntax ("!90/90/0000;1;_": the
// picture, whether the literals are kept in Text, the blank character), the value of each
// place, what a key does there. No widget: the masked edit drives it.
//
// Picture characters: L l (letter, required / optional), A a (letter or digit), C c (any
// character), 0 9 (digit), # (digit or sign, optional); > upper case and < lower case for
// what follows, <> neither; \ makes the next character a literal; : and / are the locale's
// time and date separators; _ a literal space; ! puts a short value at the right of its
// places (optional places as leading blanks) instead of the left.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <optional>
#include <vector>

class TMasqueSaisie {
public:
    enum class TGenre : uint8_t {
        Litteral,
        Lettre,
        LettreOuChiffre,
        Caractere,
        Chiffre,
        ChiffreOuSigne
    };
    enum class TCasse : uint8_t { Aucune, Majuscules, Minuscules };
    struct TPlace {
        TGenre Genre = TGenre::Litteral;
        bool Requise = false;
        TCasse Casse = TCasse::Aucune;
        Char Litteral = 0;
    };

    TMasqueSaisie() = default;
    explicit TMasqueSaisie(const String& AMasque);

    // No picture: the edit is a plain edit.
    bool EstMasque() const { return !FPlaces.empty(); }
    int32_t Longueur() const { return static_cast<int32_t>(FPlaces.size()); }
    const TPlace& Place(int32_t AIndex) const { return FPlaces[static_cast<size_t>(AIndex)]; }
    bool LitterauxConserves() const { return FLitterauxConserves; }
    Char Blanc() const { return FBlanc; }
    bool Inverse() const { return FInverse; }

    // The shown text: each place's character, or the blank character when empty.
    String TexteEdition() const;
    // The value (Text): empty places as spaces; the literals only when they are kept.
    String Texte() const;
    // From a value in the form Texte gives (with or without the literals as the mask says),
    // position by position; shorter than that form, it is put at the left (at the right
    // with !). A space, or a character its place refuses, leaves the place empty.
    void DefinirTexte(const String& AValeur);
    // From a shown text: position by position, the blank character leaving a place empty.
    void DefinirTexteEdition(const String& ATexte);
    void Vider();

    // The character a place takes for AChar (case applied); none when it refuses it.
    std::optional<Char> Accepter(int32_t APosition, Char AChar) const;
    // The first editable place at or after APosition (Longueur() when none), before or at
    // (-1 when none).
    int32_t PlaceSuivante(int32_t APosition) const;
    int32_t PlacePrecedente(int32_t APosition) const;
    // True when every required place is filled; otherwise APremiereManquante is the first
    // empty required place.
    bool Valide(int32_t* APremiereManquante = nullptr) const;

    // Editing, on the selection [ASelDebut, ASelDebut + ASelLongueur): the caret afterwards,
    // or none when the key is refused (nothing changed then).
    // A typed character: the selection emptied, then the next place takes it (overwriting);
    // typed on a literal it steps over that literal.
    std::optional<int32_t> Saisir(Char AChar, int32_t ASelDebut, int32_t ASelLongueur);
    // Backspace: the selection emptied, or the place before the caret.
    int32_t RetourArriere(int32_t ASelDebut, int32_t ASelLongueur);
    // Delete: the selection emptied, or the place at the caret.
    int32_t Supprimer(int32_t ASelDebut, int32_t ASelLongueur);

    // The shown text with AVide for the empty places.
    String TexteAvecBlanc(Char AVide) const;

private:
    void ViderPlaces(int32_t ADebut, int32_t AFin);

    std::vector<TPlace> FPlaces;
    std::vector<Char> FValeurs; // 0 for an empty place
    bool FLitterauxConserves = true;
    Char FBlanc = u'_';
    bool FInverse = false;
};

// The class library's FormatMaskText: AValue (in the form Texte gives) laid out in the mask,
// with its literals, empty places as spaces.
String FormatMaskText(const String& AEditMask, const String& AValue);
