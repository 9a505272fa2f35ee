#pragma once

// Registers the components of the services glue's windows, once.
void RegisterServiceComponents();
