// libFuzzer target: arbitrary bytes read as an XML document whose document element names
// an object to rebuild (the journal entries a server sends are such elements), and as a
// text whose HTML entities are decoded and whose tags are stripped. Every outcome other
// than a result or an exception of the system is a fault.

#include "ChargeUtileBinaire.h"

#include "foundation/text/EntiteHtml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/formatters/FSSerialisationXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialiser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    try {
        Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
        document->ChargerOctets(TBytes(AOctets, AOctets + ATaille));
        if (Ref<IElementXml> racine = document->RacineDocument())
            TFSSerialisationXml::DeserialiserDepuisXml(racine);
    } catch (const Exception&) {
    }
    // The same bytes as UTF-16 units, lone surrogates included.
    String texte;
    for (size_t i = 0; i + 1 < ATaille; i += 2)
        texte.push_back(static_cast<Char>(AOctets[i] | (AOctets[i + 1] << 8)));
    for (bool auDela127 : {false, true}) {
        try {
            FragmentSgml::DecoderEntites(texte, TEntitesHtmlParDefaut::GetEntitesHtml(), auDela127);
        } catch (const Exception&) {
        }
    }
    FragmentSgml::SupprimerBalises(texte, true);
    FragmentSgml::DesechapperTexte(texte, true);
    return 0;
}
