/*
 * Parses an edit mask into a row of places and keeps one typed character per editable place beside
 * it. The constructor fills FPlaces, then sizes FValeurs to match, so one index serves the place,
 * its value and its position in the shown text. Characters from a stored value, a shown text or a
 * key go through Accepter, which checks and re-cases them before they are stored. The text
 * builders read both rows back, with the blank character or a space standing for an empty place.
 */
#include "platform/vcl/MasqueSaisie.h"

#include "platform/rtl/Format.h"

#include <QChar>

#include <algorithm>

// With "!90/90/0000;1;_" the picture ends at index 11, the '1' at 12 keeps the literals, the '_'
// at 14 is the blank and ten places result.
TMasqueSaisie::TMasqueSaisie(const String& AMasque) {
    // The picture runs up to the first ';' that is not escaped; then the literals' field and
    // the blank character's.
    size_t fin = 0;
    for (; fin < AMasque.size(); ++fin) {
        if (AMasque[fin] == u'\\') {
            // Steps over the escaped character too, so "\;" does not end the picture.
            ++fin;
            continue;
        }
        if (AMasque[fin] == u';') break;
    }
    if (fin < AMasque.size()) {
        const size_t champ = fin + 1;
        if (champ < AMasque.size() && AMasque[champ] == u'0') FLitterauxConserves = false;
        const size_t second = AMasque.find(u';', champ);
        if (second != String::npos && second + 1 < AMasque.size()) FBlanc = AMasque[second + 1];
    }
    TCasse casse = TCasse::Aucune;
    // casse is captured by reference: each place records the case in force where it stands in the
    // picture.
    auto place = [&](TGenre AGenre, bool ARequise) {
        FPlaces.push_back({AGenre, ARequise, casse, 0});
    };
    auto litteral = [&](Char AChar) { FPlaces.push_back({TGenre::Litteral, false, casse, AChar}); };
    // A picture ending in a lone backslash leaves fin one past the size, hence the min.
    for (size_t i = 0; i < std::min(fin, AMasque.size()); ++i) {
        const Char c = AMasque[i];
        switch (c) {
        case u'!':
            FInverse = true;
            break;
        case u'>':
            casse = TCasse::Majuscules;
            break;
        case u'<':
            if (i + 1 < fin && AMasque[i + 1] == u'>') {
                casse = TCasse::Aucune;
                ++i;
            } else
                casse = TCasse::Minuscules;
            break;
        case u'\\':
            // The escaped character is consumed here, so it is not read as a picture character on
            // the next turn.
            if (i + 1 < AMasque.size()) litteral(AMasque[++i]);
            break;
        case u'L':
        case u'l':
            place(TGenre::Lettre, c == u'L');
            break;
        case u'A':
        case u'a':
            place(TGenre::LettreOuChiffre, c == u'A');
            break;
        case u'C':
        case u'c':
            place(TGenre::Caractere, c == u'C');
            break;
        case u'0':
        case u'9':
            place(TGenre::Chiffre, c == u'0');
            break;
        case u'#':
            place(TGenre::ChiffreOuSigne, false);
            break;
        case u':':
            // The separator is copied now; a later change of FormatSettings does not reach a mask
            // already built.
            litteral(FormatSettings.TimeSeparator);
            break;
        case u'/':
            litteral(FormatSettings.DateSeparator);
            break;
        case u'_':
            litteral(u' ');
            break;
        default:
            litteral(c);
        }
    }
    // Zero marks an empty place. Literal places have a slot too, which stays zero, so indexes
    // never need converting.
    FValeurs.assign(FPlaces.size(), 0);
}

// The result has exactly one character per place, which lets a caret position be used as a place
// index.
String TMasqueSaisie::TexteAvecBlanc(Char AVide) const {
    String texte;
    texte.reserve(FPlaces.size());
    for (size_t i = 0; i < FPlaces.size(); ++i) {
        if (FPlaces[i].Genre == TGenre::Litteral)
            texte += FPlaces[i].Litteral;
        else
            texte += FValeurs[i] != 0 ? FValeurs[i] : AVide;
    }
    return texte;
}

String TMasqueSaisie::TexteEdition() const {
    return TexteAvecBlanc(FBlanc);
}

// An empty place still gives a space, so the characters after it keep their position when
// DefinirTexte reads the value back.
String TMasqueSaisie::Texte() const {
    String texte;
    for (size_t i = 0; i < FPlaces.size(); ++i) {
        if (FPlaces[i].Genre == TGenre::Litteral) {
            if (FLitterauxConserves) texte += FPlaces[i].Litteral;
        } else
            texte += FValeurs[i] != 0 ? FValeurs[i] : u' ';
    }
    return texte;
}

void TMasqueSaisie::Vider() {
    std::fill(FValeurs.begin(), FValeurs.end(), Char(0));
}

void TMasqueSaisie::DefinirTexte(const String& AValeur) {
    Vider();
    // The places the value's characters stand for, in order: all of them when literals are kept,
    // otherwise only the editable ones.
    std::vector<size_t> positions;
    for (size_t i = 0; i < FPlaces.size(); ++i)
        if (FLitterauxConserves || FPlaces[i].Genre != TGenre::Litteral) positions.push_back(i);
    const size_t n = positions.size();
    // With "!9999" and "12", n is 4 and the offset 2: the digits land in places 2 and 3, and 0 and
    // 1 stay empty. Characters beyond n are ignored.
    const size_t decalage = FInverse && AValeur.size() < n ? n - AValeur.size() : 0;
    for (size_t k = decalage; k < n && k - decalage < AValeur.size(); ++k) {
        const size_t p = positions[k];
        const Char c = AValeur[k - decalage];
        // A place of any character would accept a space; skipping it here keeps the place empty,
        // so Valide still reports it when required.
        if (FPlaces[p].Genre == TGenre::Litteral || c == u' ') continue;
        if (auto pris = Accepter(static_cast<int32_t>(p), c)) FValeurs[p] = *pris;
    }
}

void TMasqueSaisie::DefinirTexteEdition(const String& ATexte) {
    Vider();
    for (size_t i = 0; i < std::min(ATexte.size(), FPlaces.size()); ++i) {
        const Char c = ATexte[i];
        // The blank is tested before Accepter, since a place of any character would otherwise
        // store it as typed text.
        if (FPlaces[i].Genre == TGenre::Litteral || c == FBlanc || c == u' ') continue;
        if (auto pris = Accepter(static_cast<int32_t>(i), c)) FValeurs[i] = *pris;
    }
}

std::optional<Char> TMasqueSaisie::Accepter(int32_t APosition, Char AChar) const {
    if (APosition < 0 || APosition >= Longueur()) return std::nullopt;
    const TPlace& p = FPlaces[static_cast<size_t>(APosition)];
    const QChar q(AChar);
    // Only the ASCII digits count, whereas isLetter also takes accented and non-Latin letters.
    const bool chiffre = AChar >= u'0' && AChar <= u'9';
    bool pris = false;
    switch (p.Genre) {
    case TGenre::Litteral:
        return std::nullopt;
    case TGenre::Lettre:
        pris = q.isLetter();
        break;
    case TGenre::LettreOuChiffre:
        pris = q.isLetter() || chiffre;
        break;
    case TGenre::Caractere:
        pris = AChar >= 0x20;
        break;
    case TGenre::Chiffre:
        pris = chiffre;
        break;
    case TGenre::ChiffreOuSigne:
        pris = chiffre || AChar == u'+' || AChar == u'-';
        break;
    }
    // The case is applied only after the test, and characters without case, such as digits, come
    // through unchanged.
    if (!pris) return std::nullopt;
    if (p.Casse == TCasse::Majuscules) return static_cast<Char>(q.toUpper().unicode());
    if (p.Casse == TCasse::Minuscules) return static_cast<Char>(q.toLower().unicode());
    return AChar;
}

int32_t TMasqueSaisie::PlaceSuivante(int32_t APosition) const {
    for (int32_t i = std::max(APosition, 0); i < Longueur(); ++i)
        if (FPlaces[static_cast<size_t>(i)].Genre != TGenre::Litteral) return i;
    return Longueur();
}

int32_t TMasqueSaisie::PlacePrecedente(int32_t APosition) const {
    for (int32_t i = std::min(APosition, Longueur() - 1); i >= 0; --i)
        if (FPlaces[static_cast<size_t>(i)].Genre != TGenre::Litteral) return i;
    return -1;
}

// Literals are never marked required, so their zero slots do not count as missing.
// APremiereManquante is left untouched when the mask is complete.
bool TMasqueSaisie::Valide(int32_t* APremiereManquante) const {
    for (size_t i = 0; i < FPlaces.size(); ++i)
        if (FPlaces[i].Requise && FValeurs[i] == 0) {
            if (APremiereManquante) *APremiereManquante = static_cast<int32_t>(i);
            return false;
        }
    return true;
}

void TMasqueSaisie::ViderPlaces(int32_t ADebut, int32_t AFin) {
    for (int32_t i = std::max(ADebut, 0); i < std::min(AFin, Longueur()); ++i)
        FValeurs[static_cast<size_t>(i)] = 0;
}

std::optional<int32_t> TMasqueSaisie::Saisir(Char AChar, int32_t ASelDebut, int32_t ASelLongueur) {
    if (ASelDebut < 0 || ASelDebut >= Longueur()) return std::nullopt;
    // On a literal this finds the editable place behind it: in "90/90", a digit typed at 2 goes to
    // place 3 and the caret moves to 4.
    const int32_t p = PlaceSuivante(ASelDebut);
    const auto pris = Accepter(p, AChar);
    if (!pris) {
        // The next literal typed where its place refuses it: the caret jumps past that
        // literal, as a separator typed before a field is full.
        int32_t l = ASelDebut;
        while (l < Longueur() && FPlaces[static_cast<size_t>(l)].Genre != TGenre::Litteral)
            ++l;
        // In "90/90", '/' typed at 1 is refused by the digit place; the next literal, at 2,
        // matches, so the caret goes to 3. Any other character is refused before anything is
        // emptied.
        if (l >= Longueur() || FPlaces[static_cast<size_t>(l)].Litteral != AChar)
            return std::nullopt;
        ViderPlaces(ASelDebut, ASelDebut + ASelLongueur);
        return PlaceSuivante(l + 1);
    }
    // The selection is emptied before the character is stored, because place p may lie inside it.
    ViderPlaces(ASelDebut, ASelDebut + ASelLongueur);
    FValeurs[static_cast<size_t>(p)] = *pris;
    return PlaceSuivante(p + 1);
}

int32_t TMasqueSaisie::RetourArriere(int32_t ASelDebut, int32_t ASelLongueur) {
    if (ASelLongueur > 0) {
        ViderPlaces(ASelDebut, ASelDebut + ASelLongueur);
        return ASelDebut;
    }
    // Literals are stepped over: in "90/90", with the caret at 3, place 1 is emptied and the caret
    // goes there.
    const int32_t p = PlacePrecedente(ASelDebut - 1);
    if (p < 0) return ASelDebut;
    FValeurs[static_cast<size_t>(p)] = 0;
    return p;
}

int32_t TMasqueSaisie::Supprimer(int32_t ASelDebut, int32_t ASelLongueur) {
    if (ASelLongueur > 0) {
        ViderPlaces(ASelDebut, ASelDebut + ASelLongueur);
        return ASelDebut;
    }
    // The caret stays where it is even when the emptied place lies behind a literal.
    const int32_t p = PlaceSuivante(ASelDebut);
    if (p < Longueur()) FValeurs[static_cast<size_t>(p)] = 0;
    return ASelDebut;
}

// "00-00;0" with "1234" gives "12-34". An empty picture returns AValue unchanged.
String FormatMaskText(const String& AEditMask, const String& AValue) {
    TMasqueSaisie masque(AEditMask);
    if (!masque.EstMasque()) return AValue;
    masque.DefinirTexte(AValue);
    return masque.TexteAvecBlanc(u' ');
}
