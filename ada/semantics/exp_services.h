// The semantic analysis's part of the layers' start (qorvexStart): it hands the resolver the
// operations of this layer that the resolver calls, and the library the external names its
// writer asks for.
#pragma once

// Takes the resolver's (and the library's) services in force, sets this layer's slots and hands
// them back.
void exp_ServicesSupply();
