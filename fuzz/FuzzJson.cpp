// libFuzzer target: arbitrary bytes parsed as JSON and read through dotted paths by every
// getter, then written to through the same paths. Input: the JSON bytes, a zero byte, then
// paths one per line (UTF-8). Every outcome other than a result or an exception of the
// system (a crash, a sanitizer report, a leak) is a fault; so is a printed object that does
// not parse back to itself.

#include "serialization/json/I_RefJsonObject.h"
#include "serialization/json/JSONUtilitaire.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using J = TJSONUtilitaire;

void Lire(const TJSONValue* AObjet, const String& AChemin) {
    String texte;
    Integer entier = 0;
    Cardinal cardinal = 0;
    const TJSONValue* membre = nullptr;
    J::GetObjet(AObjet, AChemin, membre);
    J::GetTableau(AObjet, AChemin, membre);
    J::GetStringNative(AObjet, AChemin, texte);
    for (Integer taille : {0, -1, 1, 7})
        J::GetString(AObjet, AChemin, texte, taille);
    J::GetStringBrute(AObjet, AChemin, texte);
    J::GetInteger(AObjet, AChemin, entier);
    J::GetCardinal(AObjet, AChemin, cardinal);
    for (uint8_t type : {0, 3, 23, 27, 28}) {
        const auto t = static_cast<TypeHttpVariable>(type);
        J::GetVariable(AObjet, AChemin, t, membre);
        J::GetVariable(AObjet, AChemin, t, texte);
    }
    if (J::GetObjet(AObjet, AChemin, membre)) {
        TypeHttpVariable type;
        J::GetTypeVariable(membre, type);
        J::GetValueVariable(membre);
        J::GetVariable(membre, TypeHttpString, membre);
    }
}

// What the object prints must parse back to the same object.
void VerifierAllerRetour(const TJSONValue& AObjet) {
    const String texte = J::ToStr(&AObjet);
    auto relu = J::Parse(texte);
    if (!relu || *relu != AObjet) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    size_t fin = 0;
    while (fin < ATaille && AOctets[fin] != 0)
        ++fin;
    std::vector<String> chemins;
    if (fin < ATaille) {
        const std::string reste(reinterpret_cast<const char*>(AOctets) + fin + 1,
                                ATaille - fin - 1);
        size_t debut = 0;
        for (;;) {
            const size_t ligne = reste.find('\n', debut);
            chemins.push_back(plateforme::DeUtf8(std::string_view(reste).substr(
                debut, ligne == std::string::npos ? std::string::npos : ligne - debut)));
            if (ligne == std::string::npos) break;
            debut = ligne + 1;
        }
    }

    std::unique_ptr<TJSONValue> objet = J::ParseOctets(AOctets, fin);
    try {
        const TBytes octets(AOctets, AOctets + fin);
        Ref<IRefJsonObject> ref = I_RefJsonObject::RefJsonObjectDepuisOctets(octets);
        // The holder and the parser agree on what is an object.
        if (fin == 0 ? ref || objet : !ref || !objet || *ref->GetJsonObject() != *objet)
            __builtin_trap();
        I_RefJsonObject::RefJsonObjectEnOctets(ref);
    } catch (const Exception&) {
        if (objet) __builtin_trap();
    }
    if (!objet) objet = std::make_unique<TJSONValue>(TJSONValue::object());
    VerifierAllerRetour(*objet);

    for (const String& chemin : chemins)
        Lire(objet.get(), chemin);
    Cardinal n = 0;
    for (const String& chemin : chemins) {
        switch (n++ % 4) {
        case 0:
            J::SetString(objet.get(), chemin, chemin);
            break;
        case 1:
            J::SetCardinal(objet.get(), chemin, n);
            break;
        case 2:
            J::AjouterTableau(objet.get(), chemin,
                              std::make_unique<TJSONValue>(TJSONValue::array({1, "a"})));
            break;
        default:
            J::AddPair(objet.get(), chemin, J::CreerObjet(1, chemin, 2));
            break;
        }
        Lire(objet.get(), chemin);
    }
    J::ToStr(objet.get());
    return 0;
}
