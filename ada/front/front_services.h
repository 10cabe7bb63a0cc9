// The Ada front end's part of the layers' start (qorvexStart): it hands the
// Ada library and the semantic analysis the operations of the front end that they call.
#pragma once

// Takes the services in force, sets the front end's slots and hands them back.
void adafront_ServicesSupply();
