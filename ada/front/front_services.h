// The Ada front end's part of the layers' start (qorvexStart): it hands the
// Ada library the operations of the front end that the library calls.
#pragma once

// Takes the services in force, sets the front end's slots and hands them back.
void adafront_ServicesSupply();
