#pragma once

// Reads the configuration tables, the string table and the bonus-word lexicon
// from the asset catalogue and starts the A/B overlay. Until the application
// root takes this over, the executable calls it once the catalogue is open.
// Throws, naming the file and line, when a table is bad.
void LoadGameContent();
