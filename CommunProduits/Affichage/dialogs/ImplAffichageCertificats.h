#pragma once
// The certificate dialogs of the process (view, choose, import) as the toolkit's skinned
// forms, installed behind AffichageCertificat by the graphical application's start.

class IAffichageCertificats;

namespace ImplAffichageCertificats {

// The toolkit's dialogs, one object for the process.
IAffichageCertificats& Affichage();
// Installs them, or removes them (the facade does nothing again).
void Installer();
void Retirer();

} // namespace ImplAffichageCertificats
