--  The root of the language-defined library units (Ada 95).

package Ada is
   pragma Pure (Ada);
end Ada;
