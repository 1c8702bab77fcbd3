#pragma once
// What the tests of the delegation settings share: an XML text read back as its root, the
// typed stream of an object and its reading, the reference files, a file-update manager that
// records its calls and a location provider.

#include "administration/delegations/GestionnaireMiseAjourFichiers.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Flux.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/support/Outils.h"

#include <string>

namespace essais_delegations {

inline Ref<IElementXml> Lu(const String& AXml) {
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(AXml);
    return document->RacineDocument();
}

template <class T>
TBytes FluxDe(T& AParametres) {
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    AParametres.Serialiser(formateur, TFSTout::Classe());
    const TBytes octets = flux->Bytes();
    formateur->Free();
    return octets;
}

template <class T>
void LireFlux(T& AParametres, const TBytes& AOctets) {
    TBytesStream* flux = Creer<TBytesStream>(AOctets);
    flux->SetPosition(0);
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    try {
        AParametres.Deserialiser(formateur, TFSTout::Classe());
    } catch (...) {
        formateur->Free();
        throw;
    }
    formateur->Free();
}

// Records every call as a line and answers the local file it was told to.
class TGestionnaireEssai : public TObjetInterfacable,
                           public virtual IGestionnaireMiseAjourFichiers {
    KT_CLASSE(TGestionnaireEssai, TObjetInterfacable)
public:
    TGestionnaireEssai() : TObjetInterfacable(true) {}
    void DeclarerFichier(const TGUID& AId, const String& ANom, const String& AEmplacement,
                         int32_t A1, int32_t A2, bool A3, bool A4) override {
        Noter(u"declarer " + GUIDToString(AId) + u" " + ANom + u" " + AEmplacement + u" " +
              IntToStr(A1) + IntToStr(A2) + IntToStr(A3) + IntToStr(A4));
    }
    void AffecterUrl(const TGUID&, const String& AUrl) override { Noter(u"url " + AUrl); }
    void AffecterUrls(const TGUID&, const std::vector<String>& AUrls) override {
        String t = u"urls";
        for (const String& u : AUrls)
            t += u" " + u;
        Noter(t);
    }
    void MettreAJourMaintenant(const TGUID&) override { Noter(u"maj"); }
    String NomFichierLocal(const TGUID&) override { return Fichier; }
    void Retirer(const TGUID&) override { Noter(u"retirer"); }
    void Abonner(INotifMiseAJourFichier* A) override {
        Abonne = A;
        Noter(u"abonner");
    }
    void Desabonner(INotifMiseAJourFichier*) override {
        Abonne = nullptr;
        Noter(u"desabonner");
    }
    void Noter(const String& ALigne) { Appels += ALigne + u"\n"; }

    String Appels;
    String Fichier;
    INotifMiseAJourFichier* Abonne = nullptr;
};

class TEmplacementEssai : public TObjetInterfacable, public virtual IFournisseurEmplacement {
    KT_CLASSE(TEmplacementEssai, TObjetInterfacable)
public:
    TEmplacementEssai() : TObjetInterfacable(true) {}
    String Emplacement() override { return u"cache"; }
};

inline String Reference(const std::string& ANom) {
    return plateforme::DeUtf8(essais::LireFichier(
        essais::CheminSourceEssai("administration/delegations/references/" + ANom)));
}

} // namespace essais_delegations
