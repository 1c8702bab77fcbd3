#pragma once
// What the tests of the delegation settings share: an XML text read back as its root, the
// typed stream of an object and its reading, the reference files.

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Flux.h"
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

inline String Reference(const std::string& ANom) {
    return plateforme::DeUtf8(essais::LireFichier(
        essais::CheminSourceEssai("administration/delegations/references/" + ANom)));
}

} // namespace essais_delegations
