#pragma once
// The box that explains why the program does not reach the internet: an information box whose
// content is the advice, in an HTML viewer, with a link that asks for the HTTP configuration
// window. Following that link closes the box and notes the ask; no link is ever opened.

#include "CommunProduits/Affichage/dialogs/KtMessages.h"

class THtmlContent;

// The target of the advice's link to the HTTP configuration window.
extern const char16_t* const KLienConfigHttp; // "ConfHtml"

class TKtInformationProblemeInternet : public TKtInformation {
    KT_CLASSE(TKtInformationProblemeInternet, TKtInformation)
public:
    using TKtInformation::TKtInformation;

    // True once the user followed the link to the HTTP configuration.
    bool OuvrirConfigHttp() const { return FOuvrirConfigHttp; }
    // For the viewer's OnBeforeBrowse: every navigation is cancelled (the advice names no page
    // to open); the link to the configuration closes the box, which the caller reads.
    void AvantNavigation(TObject* ASender, THtmlContent* AHC, bool& AExecute);

private:
    bool FOuvrirConfigHttp = false;
};
