CREATE OR REPLACE TRIGGER zelto_dekl_vat_ue_edoc_bd BEFORE DELETE ON zelto_dekl_vat_ue FOR EACH ROW
  -- A sent declaration keeps its content (_e_doc_guard).
BEGIN
  CALL _e_doc_guard(OLD.GUID, '', 1);
END
