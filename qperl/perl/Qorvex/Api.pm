# Loads the extension module Api, which registers the Qorvex::Api functions,
# unless they are there already (inside the programs, which register them
# themselves, a second copy of the system is never mapped into the process).
package Qorvex::Api;

use strict;
use warnings;

our $VERSION = '1.00';

unless (defined &Qorvex::Api::db_open) {
  require XSLoader;
  XSLoader::load('Qorvex::Api');
}

1;
