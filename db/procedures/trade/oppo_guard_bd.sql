CREATE OR REPLACE TRIGGER oppo_guard_bd BEFORE DELETE ON oppo FOR EACH ROW
-- A position of a document of a closed period or a posted one is not
-- deleted by the program's accounts against the documents' guard
-- (_oppo_guard).
BEGIN
  CALL _oppo_guard(OLD.idnoper, OLD.GUIDNg);
END
