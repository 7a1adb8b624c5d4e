// The rescue of the parts tables when the write-back at close fails: both tables are saved as
// MRP files in a folder of their own below the installation's "rescue" folder, and the next
// start offers to load them, so that nothing the operator typed is lost.
#pragma once

#include <string>

namespace talmiro::app {

// "<root>/rescue": one folder per failed close, named after its time ("20270101-203000").
std::string RescueFolder(const std::string& root);

// Saves the regular table as REGULAR.MRP and the filler table as FILLER.MRP (version 5.10) in
// a new folder below RescueFolder(root). Returns that folder's DOS path, empty when the files
// could not be written either.
std::string SaveRescueFiles(const std::string& root);

// At start: when a rescue folder that was not offered yet exists, asks whether to load it; on
// Yes both tables are replaced by the saved ones. The folder is then marked as offered (its
// name gets ".DONE"), and its files stay. True when the tables were loaded.
bool OfferRescueFiles(const std::string& root);

}  // namespace talmiro::app
