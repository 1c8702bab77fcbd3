#pragma once
// The CAS window of the product's HTTP server: its captions, the service pattern and the
// direct-login address computed from the server's address, both read-only, and the users'
// identification dialog of the HTTP server.

#include "administration/screens/FrameParametresClientCas.h"

namespace FrameAS_ParametresClientCasHttpVellary {
extern const TChaineRessource RS_SelectModel; // "Mon ENT :"
} // namespace FrameAS_ParametresClientCasHttpVellary

class TFrameParametresClientCasVelHttp : public TFrameParametresClientCas {
    KT_CLASSE(TFrameParametresClientCasVelHttp, TFrameParametresClientCas)
public:
    // Owned by the reference form; AMonsieurFiche may be null (kept, not used here).
    TFrameParametresClientCasVelHttp(IMonsieurFiche* AMonsieurFiche,
                                     IFournisseurInformationCas* AFournisseur);

protected:
    // The HTTP server's identification dialog, the provider having none.
    void AfficherParametresIdentification() override;
    bool AvecAideLoginDirect() override { return false; }
    void InitialiserLibelles() override;
    void AfficherUrlServiceCas() override;
    String UrlServiceCalculee(const String& AUrlDeService) override;
    String AdresseBaseLoginDirect() override;
};
