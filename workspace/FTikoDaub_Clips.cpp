// The clip-art and background buttons.
#include "workspace/FTikoDaub.h"

// The chooser window opens here once it exists; until then both buttons do nothing.
void TFormTikoDaub::BtnClipsClick(TObject*) {}
