CREATE OR REPLACE TRIGGER zelto_dekl_cit_8o_edoc_bi BEFORE INSERT ON zelto_dekl_cit_8o FOR EACH ROW
  -- A sent declaration keeps its content (_e_doc_guard).
BEGIN
  CALL _e_doc_guard('', NEW.deklGUID, 0);
END
