<?xml version='1.0' encoding='UTF-8'?>
<PageTemplate Template="true" Version="3.0" Description="Boring log with laboratory columns, metric units on A4 paper">
  <key papersizedesign="a4" papersizeoutput="a4" title="Key to Log of Boring" figure="1" spacebetween="2.54 mm">
    <sections>
      <top enabled="true" x1="0 mm" y1="0 mm" x2="0 mm" y2="0 mm" width="0.254 mm" fontsize="8 pt" />
      <headers enabled="false" x1="0 mm" y1="0 mm" x2="0 mm" y2="0 mm" width="0.254 mm" fontsize="8 pt" />
      <log enabled="true" x1="12.7 mm" y1="35.56 mm" x2="197.3 mm" y2="283.03 mm" width="0.254 mm" fontsize="7 pt" columntop="50.8 mm" columnlength="225.88 mm" />
    </sections>
    <Text LabelType="KeyTitle" Label="Key to Log of Boring" Number="1" />
    <line X1="0.5" Y1="11.1929" X2="7.7677" Y2="11.1929" />
    <text X1="0.5" Y1="11.2929" centered="false" fontsize="6" fontbold="false" caption="The descriptions on the logs apply only at the boring locations at the time of drilling." />
    <textbox type="abbreviations" width="179.52 mm" numcols="2" itemspercol="0" title="ABBREVIATIONS">
      <titlefont fontsize="8" />
      <boxfont fontsize="7" />
      <descriptionfont fontsize="7" />
      <item BoxedText="" BoxSizeText="" Label="LL" Description="Liquid limit" />
      <item BoxedText="" BoxSizeText="" Label="PI" Description="Plasticity index" />
      <item BoxedText="" BoxSizeText="" Label="MC" Description="Moisture content, percent of dry weight" />
      <item BoxedText="" BoxSizeText="" Label="DD" Description="Dry density, [pounds per cubic foot|kilonewtons per cubic metre]" />
      <item BoxedText="" BoxSizeText="" Label="Fines" Description="Percent passing the [No. 200|0.075 mm] sieve" />
      <item BoxedText="" BoxSizeText="" Label="NR" Description="No recovery" />
      <item BoxedText="" BoxSizeText="" Label="bgs" Description="Below ground surface" />
    </textbox>
    <symbollegend type="other" x1="" y1="" width="88.9 mm" numcols="1" itemspercol="0" title="OTHER GRAPHIC SYMBOLS" boxheight="5.08 mm" boxwidth="5.08 mm" offsetfrombox="2.54 mm" itemfontsize="7" autofill="">
      <titlefont fontsize="8" />
      <item symboltype="other" symbol="Water" description="First water encountered at time of drilling and sampling" />
      <item symboltype="other" symbol="Water2" description="Water level measured after drilling" />
      <item symboltype="other" symbol="Arrow" description="Change in material properties within a stratum" />
      <item symboltype="other" symbol="Inferred" description="Inferred contact between strata" />
      <item symboltype="other" symbol="Queried" description="Queried contact between strata" />
    </symbollegend>
    <textbox type="notes" width="179.52 mm" numcols="1" itemspercol="0" title="GENERAL NOTES">
      <titlefont fontsize="8" />
      <boxfont fontsize="7" />
      <descriptionfont fontsize="7" />
      <item BoxedText="" BoxSizeText="" Label="1" Description="Stratification lines are approximate; transitions between materials may be gradual." />
      <item BoxedText="" BoxSizeText="" Label="2" Description="Groundwater levels may change with time, season and rainfall." />
      <item BoxedText="" BoxSizeText="" Label="3" Description="Blow counts are not corrected for hammer energy or overburden." />
    </textbox>
  </key>
  <firstpage papersizedesign="a4" papersizeoutput="a4">
    <sections>
      <top enabled="true" x1="0 mm" y1="0 mm" x2="0 mm" y2="0 mm" width="0.254 mm" fontsize="8 pt" />
      <headers enabled="true" x1="0 mm" y1="0 mm" x2="0 mm" y2="0 mm" width="0.254 mm" fontsize="8 pt" />
      <log enabled="true" x1="0 mm" y1="0 mm" x2="0 mm" y2="0 mm" width="0.254 mm" fontsize="7 pt" columntop="88.9 mm" columnlength="187.78 mm" />
    </sections>
  </firstpage>
  <remainingpages papersizedesign="a4" papersizeoutput="a4">
    <sections>
      <top enabled="true" x1="0 mm" y1="0 mm" x2="0 mm" y2="0 mm" width="0.254 mm" fontsize="8 pt" />
      <headers enabled="false" x1="0 mm" y1="0 mm" x2="0 mm" y2="0 mm" width="0.254 mm" fontsize="8 pt" />
      <log enabled="true" x1="12.7 mm" y1="35.56 mm" x2="197.3 mm" y2="283.03 mm" width="0.254 mm" fontsize="7 pt" columntop="50.8 mm" columnlength="225.88 mm" />
    </sections>
  </remainingpages>
  <pagedefaults>
    <footer enabled="1" x1="202.38 mm" y1="283.03 mm" rotate="90" font="Arial, 6, Regular" />
    <figure enabled="1" x1="197.3 mm" y1="288.11 mm" font="Arial, 9, Bold" alignment="right" label="Figure" />
    <sheet enabled="1" x1="105 mm" y1="288.11 mm" font="Arial, 8, Regular" alignment="center" label="Sheet" />
    <logo enabled="0" x1="25.4 mm" y1="289.38 mm" width="25.4 mm" filename="" />
  </pagedefaults>
  <sectiondefaults>
    <top x1="12.7 mm" y1="12.7 mm" x2="197.3 mm" y2="35.56 mm" width="0.254 mm" fontsize="8 pt" enabled="true">
      <line X1="0 mm" Y1="9.652 mm" X2="184.6 mm" Y2="9.652 mm" />
      <header ScreenCaptionIndex="4" englishlabel="Log of Boring" metriclabel="Log of Boring" screenlabel="Log of Boring" XCoord="2.54 mm" YCoord="1.27 mm" width="7.0677" height="7.62 mm" rightside="0" FontName="Arial" FontSize="12" FontBold="True" centered="center" />
      <header ScreenCaptionIndex="1" englishlabel="Project" metriclabel="Project" screenlabel="Project" XCoord="2.54 mm" YCoord="10.668 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="2" englishlabel="Project Location" metriclabel="Project Location" screenlabel="Project Location" XCoord="2.54 mm" YCoord="16.256 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="3" englishlabel="Project Number" metriclabel="Project Number" screenlabel="Project Number" XCoord="93.57 mm" YCoord="10.668 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
    </top>
    <headers x1="12.7 mm" y1="35.56 mm" x2="197.3 mm" y2="73.66 mm" width="0.254 mm" fontsize="7 pt" enabled="true">
      <roundbox X1="0.762 mm" Y1="0.762 mm" X2="183.838 mm" Y2="37.338 mm" />
      <line X1="92.3 mm" Y1="0.762 mm" X2="92.3 mm" Y2="37.338 mm" />
      <header ScreenCaptionIndex="5" englishlabel="Date(s) Drilled" metriclabel="Date(s) Drilled" screenlabel="Date(s) Drilled" XCoord="2.54 mm" YCoord="1.27 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="6" englishlabel="Drilling Method" metriclabel="Drilling Method" screenlabel="Drilling Method" XCoord="2.54 mm" YCoord="6.35 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="7" englishlabel="Drill Rig Type" metriclabel="Drill Rig Type" screenlabel="Drill Rig Type" XCoord="2.54 mm" YCoord="11.43 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="8" englishlabel="Groundwater Level and Date Measured" metriclabel="Groundwater Level and Date Measured" screenlabel="Groundwater Level and Date Measured" XCoord="2.54 mm" YCoord="16.51 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="9" englishlabel="Borehole Backfill" metriclabel="Borehole Backfill" screenlabel="Borehole Backfill" XCoord="2.54 mm" YCoord="21.59 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="10" englishlabel="Logged By" metriclabel="Logged By" screenlabel="Logged By" XCoord="2.54 mm" YCoord="26.67 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="11" englishlabel="Drill Bit Size/Type" metriclabel="Drill Bit Size/Type" screenlabel="Drill Bit Size/Type" XCoord="2.54 mm" YCoord="31.75 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="12" englishlabel="Drilling Contractor" metriclabel="Drilling Contractor" screenlabel="Drilling Contractor" XCoord="93.57 mm" YCoord="1.27 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="13" englishlabel="Sampling Method(s)" metriclabel="Sampling Method(s)" screenlabel="Sampling Method(s)" XCoord="93.57 mm" YCoord="6.35 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="14" englishlabel="Location" metriclabel="Location" screenlabel="Location" XCoord="93.57 mm" YCoord="11.43 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="15" englishlabel="Checked By" metriclabel="Checked By" screenlabel="Checked By" XCoord="93.57 mm" YCoord="16.51 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="16" englishlabel="Total Depth of Borehole" metriclabel="Total Depth of Borehole" screenlabel="Total Depth of Borehole" XCoord="93.57 mm" YCoord="21.59 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="17" englishlabel="Approximate Surface Elevation" metriclabel="Approximate Surface Elevation" screenlabel="Approximate Surface Elevation" XCoord="93.57 mm" YCoord="26.67 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
      <header ScreenCaptionIndex="18" englishlabel="Hammer Data" metriclabel="Hammer Data" screenlabel="Hammer Data" XCoord="93.57 mm" YCoord="31.75 mm" width="3.4839" height="5.08 mm" rightside="0" FontName="Arial" FontSize="8" FontBold="False" centered="left" />
    </headers>
    <log x1="12.7 mm" y1="73.66 mm" x2="197.3 mm" y2="283.03 mm" width="0.254 mm" fontsize="7 pt" enabled="true" columntop="15.24 mm" columnlength="187.78 mm" range1="10" range2="12" />
  </sectiondefaults>
  <columns colstart="0 mm" centercolumns="1">
    <column>
      <columntype>0</columntype>
      <visible>true</visible>
      <position>0</position>
      <width>8.89 mm</width>
      <englishtitle>Elevation, feet</englishtitle>
      <metrictitle>Elevation, m</metrictitle>
      <englishdescription>Elevation above the datum of the surface elevation</englishdescription>
      <metricdescription>Elevation above the datum of the surface elevation</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>1</drawleftticksright>
      <drawleftlabels>1</drawleftlabels>
      <drawrightticksleft>1</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>1</columntype>
      <visible>true</visible>
      <position>1</position>
      <width>8.89 mm</width>
      <englishtitle>Depth, feet</englishtitle>
      <metrictitle>Depth, m</metrictitle>
      <englishdescription>Depth below the ground surface</englishdescription>
      <metricdescription>Depth below the ground surface</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>1</drawleftticksright>
      <drawleftlabels>1</drawleftlabels>
      <drawrightticksleft>1</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>2</columntype>
      <visible>true</visible>
      <position>2</position>
      <width>7.62 mm</width>
      <englishtitle>Sample Type</englishtitle>
      <metrictitle>Sample Type</metrictitle>
      <englishdescription>Type of soil sample collected; see the sampler symbols below</englishdescription>
      <metricdescription>Type of soil sample collected; see the sampler symbols below</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>Sample Type</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>1</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>3</columntype>
      <visible>true</visible>
      <position>3</position>
      <width>8.89 mm</width>
      <englishtitle>Sample Number</englishtitle>
      <metrictitle>Sample Number</metrictitle>
      <englishdescription>Sample identification number</englishdescription>
      <metricdescription>Sample identification number</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>Sample ID</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>1</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>4</columntype>
      <visible>true</visible>
      <position>4</position>
      <width>10.16 mm</width>
      <englishtitle>Blows per 6 inches</englishtitle>
      <metrictitle>Blows per 150 mm</metrictitle>
      <englishdescription>Number of blows needed to advance the sampler each 6 inches</englishdescription>
      <metricdescription>Number of blows needed to advance the sampler each 150 mm</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>Blow Count</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>1</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>5</columntype>
      <visible>true</visible>
      <position>5</position>
      <width>10.16 mm</width>
      <englishtitle>Consistency</englishtitle>
      <metrictitle>Consistency</metrictitle>
      <englishdescription>Relative density or consistency</englishdescription>
      <metricdescription>Relative density or consistency</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>Consistency</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>6</columntype>
      <visible>true</visible>
      <position>6</position>
      <width>8.89 mm</width>
      <englishtitle>USCS Symbol</englishtitle>
      <metrictitle>USCS Symbol</metrictitle>
      <englishdescription>Unified Soil Classification System group symbol</englishdescription>
      <metricdescription>Unified Soil Classification System group symbol</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>1</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>7</columntype>
      <visible>true</visible>
      <position>7</position>
      <width>10.16 mm</width>
      <englishtitle>Graphic Log</englishtitle>
      <metrictitle>Graphic Log</metrictitle>
      <englishdescription>Graphic depiction of the subsurface material encountered</englishdescription>
      <metricdescription>Graphic depiction of the subsurface material encountered</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>1</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>1</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>8</columntype>
      <visible>true</visible>
      <position>8</position>
      <width>53.7896 mm</width>
      <englishtitle>MATERIAL DESCRIPTION</englishtitle>
      <metrictitle>MATERIAL DESCRIPTION</metrictitle>
      <englishdescription>Description of the material encountered; may include color, moisture, grain size and density</englishdescription>
      <metricdescription>Description of the material encountered; may include color, moisture, grain size and density</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>0</justify>
      <rotatetext>0</rotatetext>
      <printboundary>1</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>true</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>7 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>9</columntype>
      <visible>true</visible>
      <position>9</position>
      <width>22.86 mm</width>
      <englishtitle>Well Completion</englishtitle>
      <metrictitle>Well Completion</metrictitle>
      <englishdescription>Construction of the monitoring well</englishdescription>
      <metricdescription>Construction of the monitoring well</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>true</showwellkey>
      <showwellkeywater>true</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>10</columntype>
      <visible>true</visible>
      <position>10</position>
      <width>25.4 mm</width>
      <englishtitle>REMARKS AND OTHER TESTS</englishtitle>
      <metrictitle>REMARKS AND OTHER TESTS</metrictitle>
      <englishdescription>Comments and observations regarding drilling or sampling</englishdescription>
      <metricdescription>Comments and observations regarding drilling or sampling</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>0</justify>
      <rotatetext>0</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>true</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>7 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>11</columntype>
      <visible>true</visible>
      <position>11</position>
      <width>8.89 mm</width>
      <englishtitle>Moisture Content, %</englishtitle>
      <metrictitle>Moisture Content, %</metrictitle>
      <englishdescription>Moisture content of the sample, percent of dry weight</englishdescription>
      <metricdescription>Moisture content of the sample, percent of dry weight</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>MC %</screentitle>
      <titlefontsize>6</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>12</columntype>
      <visible>true</visible>
      <position>12</position>
      <width>8.89 mm</width>
      <englishtitle>Dry Density, pcf</englishtitle>
      <metrictitle>Dry Density, kN/m3</metrictitle>
      <englishdescription>Dry unit weight of the sample</englishdescription>
      <metricdescription>Dry unit weight of the sample</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>0.1571</metricconvert>
      <screentitle>DD</screentitle>
      <titlefontsize>6</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>13</columntype>
      <visible>true</visible>
      <position>13</position>
      <width>7.62 mm</width>
      <englishtitle>Liquid Limit</englishtitle>
      <metrictitle>Liquid Limit</metrictitle>
      <englishdescription>Liquid limit of the sample</englishdescription>
      <metricdescription>Liquid limit of the sample</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>LL</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>14</columntype>
      <visible>true</visible>
      <position>14</position>
      <width>7.62 mm</width>
      <englishtitle>Plasticity Index</englishtitle>
      <metrictitle>Plasticity Index</metrictitle>
      <englishdescription>Plasticity index of the sample</englishdescription>
      <metricdescription>Plasticity index of the sample</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>PI</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>15</columntype>
      <visible>true</visible>
      <position>15</position>
      <width>8.89 mm</width>
      <englishtitle>Fines, %</englishtitle>
      <metrictitle>Fines, %</metrictitle>
      <englishdescription>Percent passing the No. 200 sieve</englishdescription>
      <metricdescription>Percent passing the 0.075 mm sieve</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>Fines %</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>16</columntype>
      <visible>false</visible>
      <position>16</position>
      <width>8.89 mm</width>
      <englishtitle>Lab 6</englishtitle>
      <metrictitle>Lab 6</metrictitle>
      <englishdescription />
      <metricdescription />
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>Lab 6</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>17</columntype>
      <visible>false</visible>
      <position>17</position>
      <width>8.89 mm</width>
      <englishtitle>Lab 7</englishtitle>
      <metrictitle>Lab 7</metrictitle>
      <englishdescription />
      <metricdescription />
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle>Lab 7</screentitle>
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>0</drawleftticksright>
      <drawleftlabels>0</drawleftlabels>
      <drawrightticksleft>0</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>18</columntype>
      <visible>false</visible>
      <position>18</position>
      <width>8.89 mm</width>
      <englishtitle>Elevation, feet</englishtitle>
      <metrictitle>Elevation, m</metrictitle>
      <englishdescription>Elevation above the datum of the surface elevation</englishdescription>
      <metricdescription>Elevation above the datum of the surface elevation</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>1</drawleftticksright>
      <drawleftlabels>1</drawleftlabels>
      <drawrightticksleft>1</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <column>
      <columntype>19</columntype>
      <visible>false</visible>
      <position>19</position>
      <width>8.89 mm</width>
      <englishtitle>Depth, feet</englishtitle>
      <metrictitle>Depth, m</metrictitle>
      <englishdescription>Depth below the ground surface</englishdescription>
      <metricdescription>Depth below the ground surface</metricdescription>
      <englishconvert>1</englishconvert>
      <metricconvert>1</metricconvert>
      <screentitle />
      <titlefontsize>7</titlefontsize>
      <titlefontbold>1</titlefontbold>
      <justify>1</justify>
      <rotatetext>1</rotatetext>
      <printboundary>0</printboundary>
      <sampleboundary>0</sampleboundary>
      <drawgridlines>0</drawgridlines>
      <showwater>0</showwater>
      <showwatertext>0</showwatertext>
      <drawleft>1</drawleft>
      <drawright>1</drawright>
      <drawleftticksleft>0</drawleftticksleft>
      <drawleftticksright>1</drawleftticksright>
      <drawleftlabels>1</drawleftlabels>
      <drawrightticksleft>1</drawrightticksleft>
      <drawrightticksright>0</drawrightticksright>
      <drawrightlabels>0</drawrightlabels>
      <drawtop>1</drawtop>
      <waterside>0</waterside>
      <watersize>1.27 mm</watersize>
      <wateroffset>3.81 mm</wateroffset>
      <shrinktext>false</shrinktext>
      <autocontinue>true</autocontinue>
      <fittooneline>false</fittooneline>
      <pipewidth>0.15</pipewidth>
      <showwellkey>false</showwellkey>
      <showwellkeywater>false</showwellkeywater>
      <defaultfontsize>6 pt</defaultfontsize>
      <defaultlinewidthl>0.127 mm</defaultlinewidthl>
      <defaultlinewidthr>0.127 mm</defaultlinewidthr>
      <defaultlinewidtht>0.127 mm</defaultlinewidtht>
    </column>
    <displayed>
      <displaycolumn>Elevation</displaycolumn>
      <displaycolumn>Depth</displaycolumn>
      <displaycolumn>Sample Type</displaycolumn>
      <displaycolumn>Sample ID</displaycolumn>
      <displaycolumn>Blow Counts</displaycolumn>
      <displaycolumn>Material Graphic Symbol</displaycolumn>
      <displaycolumn>Material Type</displaycolumn>
      <displaycolumn>Material Description</displaycolumn>
      <displaycolumn>Custom Column 1</displaycolumn>
      <displaycolumn>Custom Column 2</displaycolumn>
      <displaycolumn>Custom Column 3</displaycolumn>
      <displaycolumn>Custom Column 4</displaycolumn>
      <displaycolumn>Custom Column 5</displaycolumn>
      <displaycolumn>Remarks</displaycolumn>
    </displayed>
  </columns>
  <fonttags>
    <tag name="b" fontfamily="Arial" fontsize="8" fontstyle="1" fontcolor="black" />
    <tag name="i" fontfamily="Arial" fontsize="8" fontstyle="2" fontcolor="black" />
    <tag name="title" fontfamily="Arial" fontsize="12" fontstyle="1" fontcolor="black" />
    <tag name="small" fontfamily="Arial" fontsize="6" fontstyle="0" fontcolor="#404040" />
  </fonttags>
  <fence>
    <sections>
      <titleblock x1="180.34 mm" y1="177.8 mm" x2="261.62 mm" y2="203.2 mm" width="0.254 mm" fontsize="8 pt" fontbold="false">
        <roundbox X1="180.34 mm" Y1="177.8 mm" X2="261.62 mm" Y2="203.2 mm" />
        <line X1="180.34 mm" Y1="187.96 mm" X2="261.62 mm" Y2="187.96 mm" />
        <text X1="182.88 mm" Y1="179.07 mm" X2="259.08 mm" Y2="186.69 mm" centered="true" valign="middle" fontsize="11 pt" fontbold="true" caption="$title" />
        <text X1="182.88 mm" Y1="189.23 mm" X2="236.22 mm" Y2="195.58 mm" centered="false" valign="top" fontsize="8 pt" fontbold="false" caption="$project" />
        <text X1="182.88 mm" Y1="195.58 mm" X2="236.22 mm" Y2="201.93 mm" centered="false" valign="top" fontsize="8 pt" fontbold="false" caption="Project No. $projectnumber    $date" />
        <text X1="236.22 mm" Y1="189.23 mm" X2="259.08 mm" Y2="201.93 mm" centered="true" valign="middle" fontsize="10 pt" fontbold="true" caption="Figure $figurenumber" />
      </titleblock>
      <boreholeinfo x1="17.78 mm" y1="177.8 mm" x2="99.06 mm" y2="203.2 mm" width="0.254 mm" fontsize="7 pt" fontbold="false">
        <special type="boreholeinfo" X1="19.05 mm" Y1="179.07 mm" X2="97.79 mm" Y2="201.93 mm" />
      </boreholeinfo>
      <sectioninfo x1="101.6 mm" y1="177.8 mm" x2="177.8 mm" y2="203.2 mm" width="0.254 mm" fontsize="7 pt" fontbold="false">
        <special type="sectioninfo" X1="102.87 mm" Y1="179.07 mm" X2="176.53 mm" Y2="201.93 mm" />
      </sectioninfo>
      <log x1="17.78 mm" y1="19.05 mm" x2="261.62 mm" y2="171.45 mm" width="0.254 mm" fontsize="6 pt" fontbold="false">
        <squarebox X1="0.7" Y1="0.75" X2="10.3" Y2="6.75" />
        <symbollegend type="" x1="20.32 mm" y1="21.59 mm" width="63.5 mm" numcols="1" itemspercol="0" title="LEGEND" boxheight="5.08 mm" boxwidth="5.08 mm" offsetfrombox="2.54 mm" itemfontsize="7" autofill="">
          <titlefont fontsize="8" />
          <item symboltype="other" symbol="Water" description="Groundwater level at time of drilling" />
          <item symboltype="other" symbol="Inferred" description="Inferred contact between strata" />
        </symbollegend>
      </log>
    </sections>
  </fence>
</PageTemplate>
