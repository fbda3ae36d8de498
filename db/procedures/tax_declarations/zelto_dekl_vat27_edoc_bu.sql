CREATE OR REPLACE TRIGGER zelto_dekl_vat27_edoc_bu BEFORE UPDATE ON zelto_dekl_vat27 FOR EACH ROW
  -- A sent declaration keeps its content (_e_doc_guard).
BEGIN
  IF NOT (NEW.GUID <=> OLD.GUID) OR NOT (CONCAT_WS(0x1F, NEW.`rok`, NEW.`miesiac`, NEW.`RodzajDekl`, NEW.`CelZlozenia`, NEW.`e_Doc_Def_ID`, NEW.`deleted`, NEW.`przyczyna_ORD_ZU`, NEW.`US_GUID`, NEW.`data_wypelnienia`, NEW.`tel_kontakt`) <=> CONCAT_WS(0x1F, OLD.`rok`, OLD.`miesiac`, OLD.`RodzajDekl`, OLD.`CelZlozenia`, OLD.`e_Doc_Def_ID`, OLD.`deleted`, OLD.`przyczyna_ORD_ZU`, OLD.`US_GUID`, OLD.`data_wypelnienia`, OLD.`tel_kontakt`)) THEN
    CALL _e_doc_guard(OLD.GUID, '', 0);
  END IF;
END
