#pragma once
// Logins, passwords and keys kept obfuscated in long-lived memory and in settings files.
// Obfuscated form of L bytes: a 4-byte little-endian seed, then the bytes padded to the next
// multiple of 16 strictly above L (each padding byte holding the padding count, 1 to 16),
// XORed with the stream of the seed (FluxOffuscation). Each obfuscation draws a new seed, so
// two forms of one value almost never match byte for byte. This hides values from a casual
// look; it is no encryption, since the seed travels with the value.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <iosfwd>

// The run time's result of a comparison: -1, 0 or 1.
using TValueRelationship = int;

extern const TChaineRessource RS_ErreurDesoffuscation; // "Erreur de déssoffuscation."

namespace OffuscationMemoire {

TBytes Offusquer(const TBytes& AClair);
// The form of the text's UTF-8 bytes.
TBytes OffusquerChaine(const String& AClair);
// False, with an empty output, on a damaged or foreign form.
bool EssayerDesoffusquer(const TBytes& AOffusque, TBytes& AClair);
// Raises Exception "Erreur de déssoffuscation." where EssayerDesoffusquer fails.
TBytes Desoffusquer(const TBytes& AOffusque);
bool EssayerDesoffusquerChaine(const TBytes& AOffusque, String& AClair);
String DesoffusquerChaine(const TBytes& AOffusque);

// 0 at once for identical forms; otherwise both made clear and compared in the user's
// locale with the options (coIgnoreCase and coIgnoreNonSpace apply). Raises as
// DesoffusquerChaine.
TValueRelationship ComparerOffusques(const TBytes& A, const TBytes& B,
                                     const TCompareOptions& AOptions);

// The code kept in settings files: bit 0 coIgnoreCase, bit 1 coIgnoreNonSpace; the other
// options are not kept.
uint32_t ModeEnCodeStockage(const TCompareOptions& AOptions);
TCompareOptions CodeStockageEnMode(uint32_t ACode);

// ADestination[i] = ASource[i] XOR stream[i] for i < ANombre; nothing when ANombre <= 0.
// Source and destination may be the same buffer.
void AppliquerFlux(const void* ASource, void* ADestination, int ANombre, const void* AGraine,
                   int ATailleGraine);

// Overwrites the text or the bytes before they are dropped, so that no clear copy lingers.
void Effacer(String& ATexte);
void Effacer(TBytes& AOctets);

// What traces and journals show in place of a secret.
inline constexpr const Char* MasqueTrace = u"********";

} // namespace OffuscationMemoire

// The two holders share their layout and operations; only the comparison mode that
// Affecter sets differs (case ignored for a login, exact for a password).
template <class Soi>
struct TDetenteurOffusque {
    // The obfuscated form of the UTF-8 bytes of the trimmed clear text.
    TBytes ValeurOffusquee;
    TCompareOptions ModeComparaison;

    static Soi Create(const String& AValeur) {
        Soi r;
        r.Affecter(AValeur);
        return r;
    }
    // Raises EConvertError "Valeur héxadécimale incorrecte" on a malformed text.
    static Soi CreateHexa(const String& AValeurHexa) {
        Soi r;
        r.ChargerChaineStockage(AValeurHexa);
        return r;
    }

    // Drops the characters of code 32 or below at both ends.
    void Affecter(const String& AValeur);
    // Raises "Erreur de déssoffuscation." on a damaged form or one never assigned.
    String EnClair() const;
    // Upper-case hexadecimal of the form, then the 8 digits of the stored comparison code
    // (little-endian bytes).
    String EnChaineStockage() const;
    // Reads EnChaineStockage's text; the record is left as it was when the text is refused.
    // The obfuscated bytes are not examined until made clear.
    void ChargerChaineStockage(const String& ATexte);

    static TValueRelationship Comparer(const Soi& AGauche, const Soi& ADroite);
    bool MemeValeurQue(const Soi& AAutre) const {
        return Comparer(static_cast<const Soi&>(*this), AAutre) == 0;
    }
    Soi Dupliquer() const {
        Soi r;
        r.ValeurOffusquee = TBytes(ValeurOffusquee.begin(), ValeurOffusquee.end());
        r.ModeComparaison = ModeComparaison;
        return r;
    }

    // The form traces show: a mask, whatever the value.
    String EnChaineTrace() const { return OffuscationMemoire::MasqueTrace; }
};

struct TypeLoginOffusque : TDetenteurOffusque<TypeLoginOffusque> {
    static TCompareOptions ModeParDefaut() { return TCompareOptions{coIgnoreCase}; }
};

struct TypeMotDePasseOffusque : TDetenteurOffusque<TypeMotDePasseOffusque> {
    static TCompareOptions ModeParDefaut() { return TCompareOptions{}; }
};

// Both cross a channel as their two fields, the obfuscated form as it is: the seed travels
// with it, so the peer makes it clear.
KT_INFOS_RECORD(TypeLoginOffusque, KT_AUCUN_ATTRIBUT, KT_CHAMP(ValeurOffusquee),
                KT_CHAMP(ModeComparaison))
KT_INFOS_RECORD(TypeMotDePasseOffusque, KT_AUCUN_ATTRIBUT, KT_CHAMP(ValeurOffusquee),
                KT_CHAMP(ModeComparaison))

extern template struct TDetenteurOffusque<TypeLoginOffusque>;
extern template struct TDetenteurOffusque<TypeMotDePasseOffusque>;

// Streams (test reports, debug output) see the mask only.
std::ostream& operator<<(std::ostream& AFlux, const TypeLoginOffusque& AValeur);
std::ostream& operator<<(std::ostream& AFlux, const TypeMotDePasseOffusque& AValeur);
