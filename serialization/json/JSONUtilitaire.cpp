/*
 * Parses JSON behind a nesting check, prints it, and sets or gets members by dotted path. The path
 * getters share one lookup that creates nothing, then test the type of the member found; the
 * setters end in AddPair, which creates the objects on the way. A typed value takes two steps: the
 * object at the path, then its type number, which must match before its value is given. No state
 * is kept between calls, and the member pointers given out point into the caller's document.
 */
#include "serialization/json/JSONUtilitaire.h"

#include "foundation/text/RetourChariot.h"

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr const char* KType = "_T";
constexpr const char* KValeur = "V";
// One past the last type number accepted, so it must follow the enumeration if a type is added
// after TypeHttpHtmlSafe.
constexpr uint64_t KNombreTypesHttpVariable = static_cast<uint64_t>(TypeHttpHtmlSafe) + 1;

// The names of the path in UTF-8; one (possibly empty) name at least.
std::vector<std::string> DecouperChemin(const String& AChemin) {
    // "a.b.c" gives a, b and c; "a..b" gives a, an empty name and b; an empty path gives one empty
    // name. The callers rely on there being a last name when they call back().
    std::vector<std::string> noms;
    size_t debut = 0;
    for (;;) {
        const size_t point = AChemin.find(u'.', debut);
        if (point == String::npos) {
            noms.push_back(plateforme::EnUtf8(std::u16string_view(AChemin).substr(debut)));
            return noms;
        }
        noms.push_back(
            plateforme::EnUtf8(std::u16string_view(AChemin).substr(debut, point - debut)));
        debut = point + 1;
    }
}

// Cuts every character up to U+0020 at both ends, so tabs, line breaks and other controls go as
// well as spaces. A text made only of these ends with debut equal to fin and gives the empty text.
String Rogner(const String& ATexte) {
    size_t debut = 0;
    size_t fin = ATexte.size();
    while (debut < fin && ATexte[debut] <= u' ')
        ++debut;
    while (fin > debut && ATexte[fin - 1] <= u' ')
        --fin;
    return ATexte.substr(debut, fin - debut);
}

// The member at the path, or null; nothing is created.
template <class J>
J* ChercherMembre(J* AObjet, const String& AChemin) {
    // The path is used as written, without the trimming that AddPair does. Each name but the last
    // must lead to an object, otherwise the search stops with null; the last may be of any type,
    // which the caller tests.
    if (AObjet == nullptr || !AObjet->is_object()) return nullptr;
    const std::vector<std::string> noms = DecouperChemin(AChemin);
    J* courant = AObjet;
    for (size_t i = 0; i + 1 < noms.size(); ++i) {
        auto it = courant->find(noms[i]);
        if (it == courant->end() || !it->is_object()) return nullptr;
        courant = &*it;
    }
    auto it = courant->find(noms.back());
    return it == courant->end() ? nullptr : &*it;
}

// Before parsing: the deepest nesting of the text, counted outside strings, stopping as soon
// as the limit is passed. The parser never goes deeper than this count on what it accepts.
bool ProfondeurAcceptable(const char* ATexte, size_t ATaille, size_t& APosition) {
    // Counts openers not yet closed. With the limit of 512, a text of 513 "[" is refused at the
    // last one with APosition 513, a 1-based position like the parser's.
    size_t profondeur = 0;
    bool dansChaine = false;
    for (size_t i = 0; i < ATaille; ++i) {
        const char c = ATexte[i];
        if (dansChaine) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string and the brackets that follow are still taken as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                dansChaine = false;
        } else if (c == '"') {
            dansChaine = true;
        } else if (c == '[' || c == '{') {
            if (++profondeur > TJSONUtilitaire::ProfondeurMaximale) {
                APosition = i + 1;
                return false;
            }
        } else if ((c == ']' || c == '}') && profondeur > 0) {
            // A closer with no opener is left out of the count, which is unsigned and would wrap
            // round; refusing such a text is the parser's work.
            --profondeur;
        }
    }
    return true;
}

// Shared by the const and non-const getters: J is deduced as TJSONValue or its const form. AMembre
// is null whenever the result is false, whether the member is absent or fails the test.
template <class J>
bool MembreDeType(J* AObjet, const String& AChemin, J*& AMembre,
                  bool (TJSONValue::*ATest)() const noexcept) {
    J* membre = ChercherMembre(AObjet, AChemin);
    AMembre = membre != nullptr && (membre->*ATest)() ? membre : nullptr;
    return AMembre != nullptr;
}

// The value of an integral JSON number when it lies within [AMin, AMax].
bool EntierDansBornes(const TJSONValue* AValeur, int64_t AMin, uint64_t AMax, int64_t& AEntier) {
    if (AValeur == nullptr) return false;
    if (AValeur->is_number_unsigned()) {
        // Compared while still unsigned: 18446744073709551615 converted first would become -1 and
        // pass a test on the upper bound. The conversion after it keeps the value as long as AMax
        // fits in int64_t.
        const uint64_t u = AValeur->get<uint64_t>();
        if (u > AMax) return false;
        AEntier = static_cast<int64_t>(u);
        return true;
    }
    if (AValeur->is_number_integer()) {
        const int64_t s = AValeur->get<int64_t>();
        // The upper bound is tested only for s of 0 or more, since a negative s cast to uint64_t
        // would be huge and always look too large.
        if (s < AMin || (s >= 0 && static_cast<uint64_t>(s) > AMax)) return false;
        AEntier = s;
        return true;
    }
    // Reached by values that are not integral numbers, so 3.0, a floating-point number in JSON, is
    // refused like a string.
    return false;
}

bool CardinalDe(const TJSONValue* AValeur, Cardinal& ACardinal) {
    int64_t entier = 0;
    ACardinal = 0;
    if (!EntierDansBornes(AValeur, 0, std::numeric_limits<Cardinal>::max(), entier)) return false;
    ACardinal = static_cast<Cardinal>(entier);
    return true;
}

} // namespace

bool TJSONUtilitaire::EssayerParseValeur(const void* AOctets, size_t ATaille, TJSONValue& AValeur,
                                         size_t& APositionErreur) {
    APositionErreur = 0;
    // With a size of 0 the caller's pointer may be null, so an empty literal takes its place; the
    // parser then refuses the empty text as it would any bad one.
    const char* texte = ATaille == 0 ? "" : static_cast<const char*>(AOctets);
    // Must come before parsing, since the limit is there to bound recursion. A text refused here
    // leaves AValeur untouched, while a failed parse sets it to null.
    if (!ProfondeurAcceptable(texte, ATaille, APositionErreur)) return false;
    try {
        AValeur = TJSONValue::parse(texte, texte + ATaille);
        return true;
    } catch (const TJSONValue::parse_error& e) {
        APositionErreur = e.byte;
    } catch (const TJSONValue::exception&) {
        // A number too large for a double: refused rather than made infinite.
    }
    AValeur = nullptr;
    return false;
}

std::unique_ptr<TJSONValue> TJSONUtilitaire::ParseOctets(const void* AOctets, size_t ATaille) {
    auto valeur = std::make_unique<TJSONValue>();
    size_t position = 0;
    // Bad text and a valid value that is not an object both give null; a caller that must tell
    // them apart uses EssayerParseValeur.
    if (!EssayerParseValeur(AOctets, ATaille, *valeur, position) || !valeur->is_object())
        return nullptr;
    return valeur;
}

std::unique_ptr<TJSONValue> TJSONUtilitaire::Parse(const String& ATexte) {
    const std::string utf8 = plateforme::EnUtf8(ATexte);
    return ParseOctets(utf8.data(), utf8.size());
}

String TJSONUtilitaire::ToStr(const TJSONValue* AValeur) {
    if (AValeur == nullptr) return String();
    try {
        return plateforme::DeUtf8(AValeur->dump());
    } catch (const std::exception&) {
        // A string member holding bytes that are not UTF-8.
        return String();
    }
}

TJSONValue* TJSONUtilitaire::AddPair(TJSONValue* AObjet, const String& AChemin,
                                     TJSONValue AValeur) {
    if (AObjet == nullptr || !AObjet->is_object()) return nullptr;
    const String chemin = Rogner(AChemin);
    // Tested after trimming, so a path of spaces adds nothing instead of making a member with an
    // empty name.
    if (chemin.empty()) return nullptr;
    const std::vector<std::string> noms = DecouperChemin(chemin);
    TJSONValue* courant = AObjet;
    for (size_t i = 0; i + 1 < noms.size(); ++i) {
        auto it = courant->find(noms[i]);
        if (it != courant->end() && it->is_object()) {
            courant = &*it;
            continue;
        }
        // A member in the way that is not an object is lost: setting "a.b" to 1 in {"a":5} gives
        // {"a":{"b":1}}.
        if (it != courant->end()) courant->erase(it);
        courant = &courant->emplace(noms[i], TJSONValue::object()).first.value();
    }
    auto it = courant->find(noms.back());
    // The erase is needed because emplace leaves an existing member as it is. It also moves the
    // member to the end: setting x to 3 in {"x":1,"y":2} gives {"y":2,"x":3}.
    if (it != courant->end()) courant->erase(it);
    courant->emplace(noms.back(), std::move(AValeur));
    // The direct holder of the new member, so for "a.b" it is the object a, neither the root nor
    // the member.
    return courant;
}

TJSONValue* TJSONUtilitaire::SetString(TJSONValue* AObjet, const String& AChemin,
                                       const String& ATexte) {
    return AddPair(
        AObjet, AChemin,
        TJSONValue(plateforme::EnUtf8(RetourChariot::AjusterRetoursLigneStyle(ATexte, tlbsLF))));
}

TJSONValue* TJSONUtilitaire::SetCardinal(TJSONValue* AObjet, const String& AChemin,
                                         Cardinal AValeur) {
    return AddPair(AObjet, AChemin, TJSONValue(AValeur));
}

TJSONValue* TJSONUtilitaire::AjouterTableau(TJSONValue* AObjet, const String& AChemin,
                                            std::unique_ptr<TJSONValue> ATableau) {
    // Gives back the root object, whereas a successful add gives the object that holds the array.
    if (!ATableau) return AObjet;
    if (!ATableau->is_array()) return nullptr;
    return AddPair(AObjet, AChemin, std::move(*ATableau));
}

TJSONValue TJSONUtilitaire::CreerObjet(Integer AGenre, const String& ALibelle, Integer APosition) {
    TJSONValue objet = TJSONValue::object();
    // A negative number or an empty label means absent: a kind of 3 with no label and position -1
    // gives {"G":3}.
    if (AGenre >= 0) objet["G"] = AGenre;
    if (!ALibelle.empty()) objet["L"] = plateforme::EnUtf8(ALibelle);
    if (APosition >= 0) objet["P"] = APosition;
    return objet;
}

bool TJSONUtilitaire::GetObjet(TJSONValue* AObjet, const String& AChemin, TJSONValue*& AMembre) {
    return MembreDeType(AObjet, AChemin, AMembre, &TJSONValue::is_object);
}

bool TJSONUtilitaire::GetObjet(const TJSONValue* AObjet, const String& AChemin,
                               const TJSONValue*& AMembre) {
    return MembreDeType(AObjet, AChemin, AMembre, &TJSONValue::is_object);
}

bool TJSONUtilitaire::GetTableau(TJSONValue* AObjet, const String& AChemin, TJSONValue*& AMembre) {
    return MembreDeType(AObjet, AChemin, AMembre, &TJSONValue::is_array);
}

bool TJSONUtilitaire::GetTableau(const TJSONValue* AObjet, const String& AChemin,
                                 const TJSONValue*& AMembre) {
    return MembreDeType(AObjet, AChemin, AMembre, &TJSONValue::is_array);
}

bool TJSONUtilitaire::GetStringNative(const TJSONValue* AObjet, const String& AChemin,
                                      String& ATexte) {
    // Cleared first, so a failure never leaves the caller's former text. Line breaks stay as they
    // are in the document.
    ATexte.clear();
    const TJSONValue* membre = ChercherMembre(AObjet, AChemin);
    if (membre == nullptr || !membre->is_string()) return false;
    ATexte = plateforme::DeUtf8(membre->get_ref<const std::string&>());
    return true;
}

bool TJSONUtilitaire::GetString(const TJSONValue* AObjet, const String& AChemin, String& ATexte,
                                Integer ATailleMax) {
    if (!GetStringNative(AObjet, AChemin, ATexte)) return false;
    if (ATailleMax != 0) {
        // Made LF before the cut so that each break counts as one character. The last step widens
        // them again, so the result may exceed the limit: with 3, "a", CR LF, "bcd" is cut to "a",
        // LF, "b" and comes out as 4 characters.
        ATexte = RetourChariot::AjusterRetoursLigneStyle(ATexte, tlbsLF);
        size_t taille = static_cast<size_t>(ATailleMax < 0 ? TailleMaxDefaut : ATailleMax);
        if (ATexte.size() > taille) {
            // Cutting between the halves of a pair would leave half a character.
            if (ATexte[taille - 1] >= 0xD800 && ATexte[taille - 1] <= 0xDBFF) --taille;
            ATexte.resize(taille);
        }
    }
    ATexte = RetourChariot::AjusterRetoursLigne(ATexte);
    return true;
}

bool TJSONUtilitaire::GetStringBrute(const TJSONValue* AObjet, const String& AChemin,
                                     String& ATexte) {
    ATexte.clear();
    const TJSONValue* membre = nullptr;
    if (!GetObjet(AObjet, AChemin, membre)) return false;
    // The result is ignored: an object that is not a variable of this type still gives true, with
    // an empty text.
    GetVariable(AObjet, AChemin, TypeHttpChaineBrute, ATexte);
    return true;
}

bool TJSONUtilitaire::GetInteger(const TJSONValue* AObjet, const String& AChemin,
                                 Integer& AValeur) {
    int64_t entier = 0;
    AValeur = 0;
    if (!EntierDansBornes(ChercherMembre(AObjet, AChemin), std::numeric_limits<Integer>::min(),
                          std::numeric_limits<Integer>::max(), entier))
        return false;
    AValeur = static_cast<Integer>(entier);
    return true;
}

bool TJSONUtilitaire::GetCardinal(const TJSONValue* AObjet, const String& AChemin,
                                  Cardinal& AValeur) {
    return CardinalDe(ChercherMembre(AObjet, AChemin), AValeur);
}

bool TJSONUtilitaire::GetTypeVariable(const TJSONValue* AVariable, TypeHttpVariable& AType) {
    // Also the value left on failure, so the caller must test the result and not the type alone.
    AType = TypeHttpCategorie;
    if (AVariable == nullptr || !AVariable->is_object()) return false;
    auto it = AVariable->find(KType);
    Cardinal type = 0;
    // The whole number must be a type: 256 is not type 0.
    if (it == AVariable->end() || !CardinalDe(&*it, type) || type >= KNombreTypesHttpVariable)
        return false;
    AType = static_cast<TypeHttpVariable>(type);
    return true;
}

const TJSONValue* TJSONUtilitaire::GetValueVariable(const TJSONValue* AVariable) {
    if (AVariable == nullptr || !AVariable->is_object()) return nullptr;
    auto it = AVariable->find(KValeur);
    return it == AVariable->end() ? nullptr : &*it;
}

bool TJSONUtilitaire::GetVariable(const TJSONValue* AObjet, TypeHttpVariable AType,
                                  const TJSONValue*& AValeur) {
    AValeur = nullptr;
    TypeHttpVariable type;
    if (AObjet == nullptr || !AObjet->is_object() || !GetTypeVariable(AObjet, type) ||
        type != AType)
        return false;
    AValeur = GetValueVariable(AObjet);
    // A "V" that is present but holds JSON null still counts as found, because only the pointer is
    // tested.
    return AValeur != nullptr;
}

bool TJSONUtilitaire::GetVariable(const TJSONValue* AObjet, const String& AChemin,
                                  TypeHttpVariable AType, const TJSONValue*& AValeur) {
    const TJSONValue* variable = nullptr;
    AValeur = nullptr;
    return GetObjet(AObjet, AChemin, variable) && GetVariable(variable, AType, AValeur);
}

bool TJSONUtilitaire::GetVariable(const TJSONValue* AObjet, const String& AChemin,
                                  TypeHttpVariable AType, String& ATexte) {
    ATexte.clear();
    const TJSONValue* valeur = nullptr;
    if (!GetVariable(AObjet, AChemin, AType, valeur)) return false;
    if (valeur->is_string()) {
        ATexte = plateforme::DeUtf8(valeur->get_ref<const std::string&>());
        return true;
    }
    // A number gives its JSON text, so 12 reads as "12". Booleans, null, arrays and objects fall
    // through to false with an empty text.
    if (valeur->is_number()) {
        ATexte = plateforme::DeUtf8(valeur->dump());
        return true;
    }
    return false;
}
