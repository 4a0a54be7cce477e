// The five title-screen pictures compiled into the program. The source that defines this is
// generated at build time from assets/title/.
#pragma once

// Registers the pictures with the platform under "title/<file>.png", where the title screen's
// definition looks them up. TForm2 calls it once, before its first form is built.
void registerTitlePictures();
