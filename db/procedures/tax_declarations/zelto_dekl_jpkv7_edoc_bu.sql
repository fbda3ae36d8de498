CREATE OR REPLACE TRIGGER zelto_dekl_jpkv7_edoc_bu BEFORE UPDATE ON zelto_dekl_jpkv7 FOR EACH ROW
  -- A sent declaration keeps its content (_e_doc_guard).
BEGIN
  IF NOT (NEW.GUID <=> OLD.GUID) OR NOT (CONCAT_WS(0x1F, NEW.`rok`, NEW.`miesiac`, NEW.`RodzajDekl`, NEW.`CelZlozenia`, NEW.`rodzajkorekty`, NEW.`e_Doc_Def_ID`, NEW.`deleted`, NEW.`przyczyna_ORD_ZU`, NEW.`US_GUID`, NEW.`data_wypelnienia`, NEW.`tel_kontakt`, NEW.`email`, NEW.`P_39`, NEW.`P_49`, NEW.`P_50`, NEW.`P_52`, NEW.`P_53`, NEW.`P_54`, NEW.`P_540`, NEW.`P_55`, NEW.`P_56`, NEW.`P_560`, NEW.`P_57`, NEW.`P_58`, NEW.`P_59`, NEW.`P_60`, NEW.`P_61`, NEW.`P_62`, NEW.`P_63`, NEW.`P_64`, NEW.`P_65`, NEW.`P_66`, NEW.`P_660`, NEW.`P_67`, NEW.`P_68`, NEW.`P_69`) <=> CONCAT_WS(0x1F, OLD.`rok`, OLD.`miesiac`, OLD.`RodzajDekl`, OLD.`CelZlozenia`, OLD.`rodzajkorekty`, OLD.`e_Doc_Def_ID`, OLD.`deleted`, OLD.`przyczyna_ORD_ZU`, OLD.`US_GUID`, OLD.`data_wypelnienia`, OLD.`tel_kontakt`, OLD.`email`, OLD.`P_39`, OLD.`P_49`, OLD.`P_50`, OLD.`P_52`, OLD.`P_53`, OLD.`P_54`, OLD.`P_540`, OLD.`P_55`, OLD.`P_56`, OLD.`P_560`, OLD.`P_57`, OLD.`P_58`, OLD.`P_59`, OLD.`P_60`, OLD.`P_61`, OLD.`P_62`, OLD.`P_63`, OLD.`P_64`, OLD.`P_65`, OLD.`P_66`, OLD.`P_660`, OLD.`P_67`, OLD.`P_68`, OLD.`P_69`)) THEN
    CALL _e_doc_guard(OLD.GUID, '', 0);
  END IF;
END
