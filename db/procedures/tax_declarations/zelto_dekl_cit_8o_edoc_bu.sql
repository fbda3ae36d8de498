CREATE OR REPLACE TRIGGER zelto_dekl_cit_8o_edoc_bu BEFORE UPDATE ON zelto_dekl_cit_8o FOR EACH ROW
  -- A sent declaration keeps its content (_e_doc_guard).
BEGIN
  IF NOT (NEW.GUID <=> OLD.GUID) OR NOT (CONCAT_WS(0x1F, NEW.`deklGUID`, NEW.`rok`, NEW.`e_Doc_Def_ID`, NEW.`ulgi_razem`) <=> CONCAT_WS(0x1F, OLD.`deklGUID`, OLD.`rok`, OLD.`e_Doc_Def_ID`, OLD.`ulgi_razem`)) THEN
    CALL _e_doc_guard(OLD.GUID, OLD.deklGUID, 0);
  END IF;
END
