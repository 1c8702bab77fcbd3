#include "windows/ObjRegistre.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/system/Registre.h"

#include <vector>

KT_DEFINIR_CLASSE(TRegistre, TObject)

namespace {

// A key closed at the end of the scope, once opened.
struct TCleOuverte {
    plateforme::HKEY Cle = nullptr;
    ~TCleOuverte() {
        if (Cle) plateforme::RegCloseKey(Cle);
    }
};

} // namespace

void TRegistre::Echec(const String& AMessage) {
    fWasError = true;
    fErrorMessage = AMessage;
}

String TRegistre::Lire(bool AMachine, const String& APath, const String& AKey) {
    fWasError = false;
    TCleOuverte cle;
    if (plateforme::RegOpenKeyExW(
            AMachine ? plateforme::HKEY_LOCAL_MACHINE : plateforme::HKEY_CURRENT_USER, APath, 0,
            plateforme::KEY_READ, &cle.Cle) != plateforme::ERROR_SUCCESS) {
        cle.Cle = nullptr;
        Echec(Format(u"OpenKey failed for path \"%s\"", {APath}));
        return String();
    }
    const auto absente = [&] {
        Echec(Format(u"Key \"%s\" not found in path \"%s\"", {AKey, APath}));
        return String();
    };
    // Sized first, then read whole: a long value is not cut. The size may change between the
    // two calls (another process writes): read again then.
    std::vector<uint8_t> octets;
    for (;;) {
        uint32_t taille = 0;
        if (plateforme::RegQueryValueExW(cle.Cle, AKey, nullptr, nullptr, nullptr, &taille) !=
            plateforme::ERROR_SUCCESS)
            return absente();
        octets.assign(taille + 1u, 0); // zero-filled: an odd last byte has a null high byte
        uint32_t lu = taille;
        const uint32_t r =
            plateforme::RegQueryValueExW(cle.Cle, AKey, nullptr, nullptr, octets.data(), &lu);
        if (r == plateforme::ERROR_MORE_DATA) continue;
        if (r != plateforme::ERROR_SUCCESS || lu > taille) return absente();
        octets.resize(lu + (lu % 2));
        break;
    }
    String resultat;
    for (size_t i = 0; i + 1 < octets.size(); i += 2) {
        const Char c = static_cast<Char>(octets[i] | (octets[i + 1] << 8));
        if (c == 0) break;
        resultat.push_back(c);
    }
    return resultat;
}

String TRegistre::LireClef(const String& APath, const String& AKey) {
    return Lire(true, APath, AKey);
}

String TRegistre::LireUserClef(const String& APath, const String& AKey) {
    return Lire(false, APath, AKey);
}

void TRegistre::EcrireUserClef(const String& APath, const String& AKey, const String& AValue) {
    fWasError = false;
    TCleOuverte cle;
    if (plateforme::RegCreateKeyExW(plateforme::HKEY_CURRENT_USER, APath, 0,
                                    plateforme::KEY_ALL_ACCESS,
                                    &cle.Cle) != plateforme::ERROR_SUCCESS) {
        cle.Cle = nullptr;
        Echec(Format(u"CreateKey failed for path \"%s\"", {APath}));
        return;
    }
    std::vector<uint8_t> octets;
    octets.reserve((AValue.size() + 1) * 2);
    for (Char c : AValue) {
        octets.push_back(static_cast<uint8_t>(c & 0xFF));
        octets.push_back(static_cast<uint8_t>(c >> 8));
    }
    octets.push_back(0);
    octets.push_back(0);
    if (plateforme::RegSetValueExW(cle.Cle, AKey, 0, plateforme::REG_SZ, octets.data(),
                                   static_cast<uint32_t>(octets.size())) !=
        plateforme::ERROR_SUCCESS)
        Echec(Format(u"RegSetValueEx failed for path \"%s\" key \"%s\"", {APath, AKey}));
}
