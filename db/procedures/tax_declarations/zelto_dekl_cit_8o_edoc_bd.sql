CREATE OR REPLACE TRIGGER zelto_dekl_cit_8o_edoc_bd BEFORE DELETE ON zelto_dekl_cit_8o FOR EACH ROW
  -- A sent declaration keeps its content (_e_doc_guard).
BEGIN
  CALL _e_doc_guard(OLD.GUID, OLD.deklGUID, 1);
END
