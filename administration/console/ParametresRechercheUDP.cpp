/*
 * Loads the search settings over a copy of the defaults and saves them when they change.
 * Construction reads the stored element; a value that cannot be used raises a rewrite flag, which
 * makes the load end with a save. The setters compare first and save only a real change. Loading
 * and saving share the element names below, and both do nothing without a persistence object,
 * which leaves the settings in memory alone.
 */
#include "administration/console/ParametresRechercheUDP.h"

#include "communication/AdresseIp.h"
#include "communication/AdresseMulticast.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

KT_DEFINIR_CLASSE(TParametresRechercheUDP, TObjetInterfacable, IParametresRechercheUDP)

namespace {

// These names are the stored format: after a change of one, LireTexte no longer finds the old
// entry and the default stays in force.
constexpr const Char* kElement = u"PARAMETRESCONNEXIONSCLIENT";
constexpr int32_t kVersionElement = 1;
constexpr const Char* kPort = u"PORTUDPSERVEUR";
constexpr const Char* kGroupeV4 = u"ADRESSEGROUPEMULTICASTV4";
constexpr const Char* kGroupeV6 = u"ADRESSEGROUPEMULTICASTV6";

bool LireTexte(const Ref<INoeudXml>& AElement, const Char* ANom, String& ATexte) {
    // An element that is missing or has no text yields no node. The result is then false with
    // ATexte untouched, and the caller keeps the value it has without asking for a rewrite.
    Ref<INoeudXml> noeud = AElement->SelectionnerNoeud(String(ANom) + u"/text()");
    if (!noeud) return false;
    ATexte = noeud->ValeurNoeud();
    return true;
}

void AjouterTexte(const Ref<IDocumentXml>& ADocument, const Ref<INoeudXml>& AElement,
                  const Char* ANom, const String& ATexte) {
    // Builds the shape LireTexte looks for: a named child holding one text node.
    Ref<INoeudXml> enfant(ADocument->CreerElement(ANom));
    enfant->AjouterFils(ADocument->CreerNoeudTexte(ATexte));
    AElement->AjouterFils(enfant);
}

} // namespace

TypeParametresRechercheUDPClient TypeParametresRechercheUDPClient::Create(uint16_t APortUDP) {
    TypeParametresRechercheUDPClient parametres;
    parametres.PortUDP = APortUDP;
    parametres.AdresseMulticastIPv4 = {239, 192, 0, 48};
    // Sizes the address to its 16 bytes before the indexed writes below; bytes FF 88, thirteen
    // zeros and 30 read as ff88::30.
    parametres.AdresseMulticastIPv6.assign(16, 0);
    parametres.AdresseMulticastIPv6[0] = 0xFF;
    parametres.AdresseMulticastIPv6[1] = 0x88;
    parametres.AdresseMulticastIPv6[15] = 0x30;
    return parametres;
}

TParametresRechercheUDP::TParametresRechercheUDP(IPersistanceParametresApplicatif* APersistance,
                                                 const TypeParametresRechercheUDPClient& ADefauts)
    : TObjetInterfacable(true), FPersistance(APersistance), FParametres(ADefauts),
      FDefauts(ADefauts) {
    // Runs after both copies of the defaults are set, since loading replaces only what it finds.
    // During construction the virtual calls inside resolve to this class's versions; a derived
    // class's overrides take part only in later calls.
    ChargerParametres();
}

TParametresRechercheUDP::~TParametresRechercheUDP() = default;

void TParametresRechercheUDP::SetPortUDP(uint16_t APort) {
    // Without this test, setting the same port again would rewrite the parameter file.
    if (APort == FParametres.PortUDP) return;
    FParametres.PortUDP = APort;
    EnregistrerParametres();
}

void TParametresRechercheUDP::SetAdresseMulticastIPv4(const std::vector<uint8_t>& AAdresse) {
    if (AdresseIp::ComparerAdressesIp(AAdresse, FParametres.AdresseMulticastIPv4) == 0) return;
    FParametres.AdresseMulticastIPv4 = AAdresse;
    EnregistrerParametres();
}

void TParametresRechercheUDP::SetAdresseMulticastIPv6(const std::vector<uint8_t>& AAdresse) {
    if (AdresseIp::ComparerAdressesIp(AAdresse, FParametres.AdresseMulticastIPv6) == 0) return;
    FParametres.AdresseMulticastIPv6 = AAdresse;
    EnregistrerParametres();
}

void TParametresRechercheUDP::ChargerParametres() {
    if (!FPersistance) return;
    Ref<INoeudXml> element;
    bool recrire = false;
    int32_t version = 0;
    if (!FPersistance->AtteindreNoeud(kElement, element, recrire, version) || !element) return;
    // The flag may already be true from AtteindreNoeud; LireXml only ever raises it, so that
    // request is kept.
    LireXml(element, recrire);
    if (recrire || EnregistrerApresLecture()) EnregistrerParametres();
}

void TParametresRechercheUDP::LireXml(const Ref<INoeudXml>& AElement, bool& ARecrire) {
    try {
        String texte;
        if (LireTexte(AElement, kPort, texte)) {
            // Out of 16 bits is a faulty entry, never cut down to some other port.
            const int32_t port = StrToInt(texte);
            // The test precedes the narrowing cast, which would turn 70000 into 4464. Text that is
            // no integer already throws in StrToInt, and both cases end in the handler below.
            if (port < 1 || port > 65535) throw EConvertError(u"Port UDP hors limites : " + texte);
            FParametres.PortUDP = static_cast<uint16_t>(port);
        }
        TypeAdresseIp adresse;
        if (LireTexte(AElement, kGroupeV4, texte)) {
            if (AdresseIp::TryChaineVersAdresseIp(texte, adresse) &&
                AdresseMulticast::EstAdresseMulticastIPv4(adresse))
                FParametres.AdresseMulticastIPv4 = adresse;
            else
                ARecrire = true;
        }
        if (LireTexte(AElement, kGroupeV6, texte)) {
            if (AdresseIp::TryChaineVersAdresseIp(texte, adresse) &&
                AdresseMulticast::EstAdresseMulticastIPv6(adresse))
                FParametres.AdresseMulticastIPv6 = adresse;
            else
                ARecrire = true;
        }
    } catch (const Exception&) {
        // Drops back to the defaults as a whole. The port is read first, so a faulty one also
        // leaves the stored groups unread, and the rewrite then stores the three defaults.
        FParametres = FDefauts;
        ARecrire = true;
    }
}

void TParametresRechercheUDP::EcrireXml(const Ref<IDocumentXml>& ADocument,
                                        const Ref<INoeudXml>& AElement) {
    // A port of 0 is left out: LireXml would refuse it at the next load and fall back to the
    // defaults.
    if (FParametres.PortUDP != 0)
        AjouterTexte(ADocument, AElement, kPort, IntToStr(FParametres.PortUDP));
    if (!FParametres.AdresseMulticastIPv4.empty())
        AjouterTexte(ADocument, AElement, kGroupeV4,
                     AdresseIp::AdresseIpVersChaine(FParametres.AdresseMulticastIPv4,
                                                    AdresseIp::FormatIPv6Compresse));
    if (!FParametres.AdresseMulticastIPv6.empty())
        AjouterTexte(ADocument, AElement, kGroupeV6,
                     AdresseIp::AdresseIpVersChaine(FParametres.AdresseMulticastIPv6,
                                                    AdresseIp::FormatIPv6Compresse));
}

void TParametresRechercheUDP::EnregistrerParametres() {
    if (!FPersistance) return;
    Ref<INoeudXml> element = FPersistance->AjouterNoeud(kElement, kVersionElement, true);
    if (element) {
        Ref<IDocumentXml> document = element->DocumentProprietaire();
        if (document) EcrireXml(document, element);
    }
    // Comes after the element is filled, so that the file receives the new values.
    FPersistance->EcrireFichier();
}
